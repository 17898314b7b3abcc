/*
 * Reads the picture's metafile to list the calls drawdemo should announce, and builds the trace
 * text expected for each.
 */
#include "tests/drawdemo/picture_calls.h"

#include <gtest/gtest.h>

#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/record_reader.h"
#include "tests/gen/memory_input.h"
#include "tests/support/test_files.h"

namespace drawdemo_test {

std::vector<std::string> announced_calls() {
  std::vector<std::string> calls;
  gen_test::for_each_translated_record(
      gemkit_test::read_file(DRAWDEMO_PICTURE), [&](const MetaRecord& record, const RecordReader&) {
        const WORD opcode = record.contrl[0], sub = record.contrl[5];
        // The end mark has a kind of its own, v_clswk, so without this return it would be listed
        // as a call.
        if (opcode == kEndMarkOpcode || (opcode == kEscapeOpcode && sub == kWriteMetaSub)) return;
        const RecordKind* kind = find_record_kind(opcode, sub);
        EXPECT_NE(kind, nullptr) << "opcode " << opcode << " sub " << sub;
        // An unknown record has already failed the running test above; the walk goes on without
        // it.
        if (kind) calls.push_back(kind->name);
      });
  return calls;
}

std::string alert_lines(const std::string& call) {
  return "alert icon 1 text \"" + call + "\" buttons \"  Ok  \" default 1\n" +
         "alert answer 1 \"  Ok  \"\n";
}

}  // namespace drawdemo_test

// The metafile round trip. A picture's generated C procedure, run on a
// metafile workstation with is_metafile TRUE and the picture's extents as
// its area (so that the mapping is the identity), writes a metafile whose
// records, as mflist lists them, are the original's after its first record:
// the application items come back through v_write_meta, the coordinates
// unchanged. The records that cannot come back are listed in kLosses, with
// the reason; every picture's row of kExpected says how many of each it has.
#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

#include "format/metafile/kinds.h"
#include "format/metafile/opcodes.h"
#include "format/metafile/record_reader.h"
#include "gen/frame.h"
#include "tests/gen/memory_input.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

enum Loss { kPageSize, kWindow, kUnknownKind, kTooLarge, kTextCut, kEarlyEndMark, kLossCount };

struct LossRow {
  const char* what;
  const char* why;
};

// What cannot come back as it was, and why.
constexpr LossRow kLosses[kLossCount] = {
    {"application item 0 (page size)",
     "the metafile workstation puts it into the new header (words 8 and 9), as GEM's "
     "driver does, and writes no record"},
    {"application item 1 (coordinate window)",
     "the metafile workstation puts it into the new header (words 10 to 13) and writes "
     "no record"},
    {"a record of a kind the translators do not know",
     "the translation writes a comment for it, no call"},
    {"a record with more than 128 vertices or 80 integer words",
     "the reader passes over its words and the translation writes a comment instead of a "
     "call"},
    {"a text with a NUL before its last character",
     "the statement quotes it as a C string, which ends at the NUL: the record comes back "
     "cut there"},
    {"an end mark before the last record",
     "the procedure writes no statement for end marks; the new file has one end mark, after "
     "everything the procedure drew"},
};

using Counts = std::array<int, kLossCount>;

// A picture the build translated, with its program and how many records
// of each row of kLosses it has.
struct Picture {
  std::string name, path, program;
  Counts losses{};
};

void PrintTo(const Picture& p, std::ostream* os) { *os << p.name; }

// Every shared sample and drawdemo's picture come back whole; LOSSES.txt
// holds one of each kind that cannot.
std::vector<Picture> pictures() {
  std::vector<Picture> all;
  for (const auto& line : gemkit_test::read_tab_separated(ROUNDTRIP_PROGRAMS)) {
    if (line.size() != 3) continue;
    Picture p{line[0], line[1], line[2]};
    if (p.name == "LOSSES") p.losses = {1, 1, 1, 1, 1, 1};
    all.push_back(p);
  }
  return all;
}

// Whether the text that the statement quotes (integer words from the
// kind's text argument to m - 1) holds a NUL before its last word.
bool text_cut_at_nul(const MetaRecord& r, const RecordKind& kind) {
  int first = -1;
  for (int a = 0; a < kind.arg_count(); ++a)
    if (kind.args[a].role == ArgRole::Text) first = kind.args[a].word;
  if (first < 0) return false;
  const int m = std::min<int>(r.contrl[3], kIntegerCapacity);
  for (int k = std::max(first, 0); k < m - 1; ++k)
    if (r.intin[k] == 0) return true;
  return false;
}

// The records of a metafile as the translators read them: after the first
// one, each with the loss that keeps it from coming back (kLossCount: none).
struct ReadRecord {
  bool end_mark = false;
  int loss = kLossCount;
};

std::vector<ReadRecord> read_records(const std::string& path) {
  std::vector<ReadRecord> records;
  gen_test::for_each_translated_record(
      read_file(path), [&](const MetaRecord& record, const RecordReader& reader) {
        ReadRecord r;
        const WORD opcode = record.contrl[0], sub = record.contrl[5];
        r.end_mark = opcode == kEndMarkOpcode;
        const RecordKind* kind = find_record_kind(opcode, sub);
        const bool item = opcode == kEscapeOpcode && sub == kWriteMetaSub && record.contrl[3] >= 1;
        if (reader.points_passed_over || reader.integers_passed_over) {
          r.loss = kTooLarge;
        } else if (!r.end_mark && kind == nullptr) {
          r.loss = kUnknownKind;
        } else if (item && record.intin[0] == kItemPageSize) {
          r.loss = kPageSize;
        } else if (item && record.intin[0] == kItemCoordinateWindow) {
          r.loss = kWindow;
        } else if (kind && text_cut_at_nul(record, *kind)) {
          r.loss = kTextCut;
        }
        records.push_back(r);
      });
  for (size_t k = 0; k + 1 < records.size(); ++k)
    if (records[k].end_mark) records[k].loss = kEarlyEndMark;
  return records;
}

// mflist's listing cut into one block per record (each ends with "."),
// the header constants left out.
std::vector<std::string> listed_records(const std::string& path) {
  const auto run = run_program(built_program("cli/mflist"), {path});
  EXPECT_EQ(run.status, 0) << path << ": " << run.err;
  std::vector<std::string> blocks;
  std::string block;
  size_t at = 0;
  int line = 0;
  while (at < run.out.size()) {
    size_t end = run.out.find("\r\n", at);
    if (end == std::string::npos) end = run.out.size();
    const std::string text = run.out.substr(at, end - at);
    at = end + 2;
    if (++line <= 14) continue;  // the header constants
    if (text == ".") {
      blocks.push_back(block);
      block.clear();
    } else {
      block += text + "\n";
    }
  }
  if (!block.empty()) blocks.push_back(block);
  return blocks;
}

// The listing of a text record as it comes back: the quoted text ends where
// its first NUL (written \000) stood.
std::string cut_at_nul(std::string block) {
  const size_t nul = block.find("\\000");
  if (nul != std::string::npos) block.erase(nul, block.find('"', nul) - nul);
  return block;
}

class RoundTrip : public ::testing::TestWithParam<Picture> {};

TEST_P(RoundTrip, ProcedureWritesTheRecordsAgain) {
  const Picture& picture = GetParam();
  const std::string& original = picture.path;
  const std::string& program = picture.program;
  const std::string written = scratch_path(picture.name + "-again.GEM");

  // The area: the extents with the width and height the procedure head
  // computes, so that x_sxform maps every coordinate onto itself.
  const std::string bytes = read_file(original);
  ASSERT_GE(bytes.size(), 16u) << original;
  auto word = [&](int k) {
    return static_cast<WORD>(static_cast<uint8_t>(bytes[2 * k]) |
                             static_cast<uint8_t>(bytes[2 * k + 1]) << 8);
  };
  const WORD x = word(4), y = word(5);
  const WORD w = picture_extent(x, word(6)), h = picture_extent(y, word(7));
  const std::string area = std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(w) +
                           " " + std::to_string(h);
  const std::string script = gemkit_test::write_file(scratch_path("no-input.txt"), "# none\n");
  const auto run = run_program(
      program,
      {written, std::to_string(x), std::to_string(y), std::to_string(w), std::to_string(h)}, {}, {},
      {"GEM_DISPLAY=headless", "GEM_SCRIPT=" + script});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // The picture's proportions are the area's: x_saspect leaves it alone,
  // and the frame of drawdemo never writes it.
  EXPECT_EQ(run.out, "area " + area + "\n");

  const std::vector<ReadRecord> records = read_records(original);
  const std::vector<std::string> before = listed_records(original);
  const std::vector<std::string> after = listed_records(written);
  ASSERT_EQ(before.size(), records.size()) << "mflist and the reader see the same records";

  // Every record that can come back, in order, then the one end mark that
  // closing the workstation writes (the new file's own first record, the
  // driver's v_clrwk, is passed over by mflist as by the translators).
  std::vector<std::string> expected;
  Counts losses{};
  for (size_t k = 0; k < records.size(); ++k) {
    if (records[k].loss != kLossCount) ++losses[static_cast<size_t>(records[k].loss)];
    if (records[k].loss == kTextCut) {
      expected.push_back(cut_at_nul(before[k]));
    } else if (records[k].loss == kLossCount && !records[k].end_mark) {
      expected.push_back(before[k]);
    }
  }
  expected.push_back("v_clswk (vdi_handle);\n");
  for (int l = 0; l < kLossCount; ++l)
    EXPECT_EQ(losses[static_cast<size_t>(l)], picture.losses[static_cast<size_t>(l)])
        << kLosses[l].what << ": " << kLosses[l].why;
  ASSERT_EQ(after.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k)
    ASSERT_EQ(after[k], expected[k]) << "record " << k + 2 << " of " << written;
}

INSTANTIATE_TEST_SUITE_P(Pictures, RoundTrip, ::testing::ValuesIn(pictures()),
                         [](const auto& info) {
                           return gemkit_test::test_param_name(info.param.name);
                         });

// The build translated every shared sample.
TEST(RoundTripPictures, EverySampleIsAmongThem) {
  const std::vector<Picture> all = pictures();
  for (const std::string& sample : gemkit_test::sample_metafiles()) {
    bool listed = false;
    for (const Picture& p : all) listed = listed || p.path == sample;
    EXPECT_TRUE(listed) << sample;
  }
}

// The two application items that the new file has no record for are in
// its header.
TEST(RoundTripHeader, PageSizeAndCoordinateWindowGoIntoTheHeader) {
  const std::string written = scratch_path("LOSSES-header.GEM");
  const std::string script = gemkit_test::write_file(scratch_path("none.txt"), "# none\n");
  const auto run = run_program(built_program("tests/metafile_roundtrip/roundtrip_LOSSES"),
                               {written, "0", "0", "100", "100"}, {}, {},
                               {"GEM_DISPLAY=headless", "GEM_SCRIPT=" + script});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string bytes = read_file(written);
  ASSERT_GE(bytes.size(), 28u);
  auto word = [&](int k) {
    return static_cast<WORD>(static_cast<uint8_t>(bytes[2 * k]) |
                             static_cast<uint8_t>(bytes[2 * k + 1]) << 8);
  };
  EXPECT_EQ(word(8), 2100);
  EXPECT_EQ(word(9), 2970);
  EXPECT_EQ(word(10), 0);
  EXPECT_EQ(word(11), 99);
  EXPECT_EQ(word(12), 99);
  EXPECT_EQ(word(13), 0);
}

}  // namespace

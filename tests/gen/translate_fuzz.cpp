// Any bytes as a metafile through the header section and the translation of
// every record, in every output kind and statement form, with the sizes
// scaled and as recorded.
#include <cstddef>
#include <cstdint>

#include "gen/translate_metafile.h"
#include "tests/gen/memory_input.h"

namespace {

struct Sink {
  size_t bytes = 0;
  unsigned checksum = 0;
  static void write(void* self, const char* text, int length) {
    // Touch every byte, so that a piece reaching past its buffer shows.
    auto* sink = static_cast<Sink*>(self);
    for (int i = 0; i < length; ++i) sink->checksum += static_cast<unsigned char>(text[i]);
    sink->bytes += static_cast<size_t>(length);
  }
  static void name(void*, char* buffer, int size) {
    if (size > 0) buffer[0] = '\0';
  }
};

volatile unsigned observed = 0;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const struct {
    OutputKind kind;
    StatementForm form;
    HeaderForm header;
    SizeForm sizes;
  } runs[] = {{kOutputC, kStatementsProcedure, kHeaderConstants, kSizesScaled},
              {kOutputC, kStatementsProcedure, kHeaderConstants, kSizesRecorded},
              {kOutputC, kStatementsBare, kHeaderComments, kSizesScaled},
              {kOutputPascal, kStatementsProcedure, kHeaderConstants, kSizesScaled},
              {kOutputPascal, kStatementsNone, kHeaderComments, kSizesRecorded},
              {kOutputListing, kStatementsNone, kHeaderNone, kSizesScaled}};
  for (const auto& run : runs) {
    gen_test::set_memory_file(data, size);
    static TranslationState state;
    Sink sink;
    Emitter emitter;
    emitter.options.output_kind = run.kind;
    emitter.options.statement_form = run.form;
    emitter.options.header_form = run.header;
    emitter.options.size_form = run.sizes;
    emitter.host.write = Sink::write;
    emitter.host.fetch_procedure_name = Sink::name;
    emitter.host.context = &sink;
    translate_metafile(emitter, gen_test::memory_input(), state);
    observed = observed + sink.checksum;
  }
  return 0;
}

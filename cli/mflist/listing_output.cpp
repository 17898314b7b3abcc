// Writing the listing buffer to its stream.
#include "cli/mflist/listing_output.h"

namespace {

FILE* stream = nullptr;

FILE* target() { return stream ? stream : stdout; }

}  // namespace

void listing_output::write_out() {
  if (used) fwrite(buffer, 1, used, target());
  used = 0;
}

void out_set_stream(FILE* s) {
  // Flushes while the old stream is still set, so buffered bytes go where they were meant to.
  out_flush();
  stream = s;
}

void out_flush() {
  listing_output::write_out();
  fflush(target());
}

void out_large(const char* bytes, size_t count) {
  // Buffered bytes go first, or the large block would overtake them.
  listing_output::write_out();
  fwrite(bytes, 1, count, target());
}

// One static buffer in front of the stream, so a listing of many short
// lines costs few writes whatever the stream's own buffering.
#include "cli/mflist/listing_output.h"

#include <cstring>

namespace {

constexpr size_t kBufferSize = 1 << 16;
char buffer[kBufferSize];
size_t used = 0;
FILE* stream = nullptr;

FILE* target() { return stream ? stream : stdout; }

void make_room(size_t count) {
  if (used + count > kBufferSize) out_flush();
}

}  // namespace

void out_set_stream(FILE* s) {
  out_flush();
  stream = s;
}

void out_flush() {
  if (used) fwrite(buffer, 1, used, target());
  used = 0;
  fflush(target());
}

void out_bytes(const char* bytes, size_t count) {
  if (count > kBufferSize) {
    out_flush();
    fwrite(bytes, 1, count, target());
    return;
  }
  make_room(count);
  std::memcpy(buffer + used, bytes, count);
  used += count;
}

void out_text(const char* text) { out_bytes(text, std::strlen(text)); }

void out_char(char c) {
  make_room(1);
  buffer[used++] = c;
}

void out_int(int value) {
  char digits[12];
  int n = 0;
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  do {
    digits[n++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude);
  make_room(static_cast<size_t>(n) + 1);
  if (value < 0) buffer[used++] = '-';
  while (n) buffer[used++] = digits[--n];
}

void out_line_end() {
  make_room(2);
  buffer[used++] = '\r';
  buffer[used++] = '\n';
}

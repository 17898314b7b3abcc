// The listing's output stream: standard output through one large buffer.
//
// A listing is many short lines, so the pieces are put into one static
// buffer by inline code and written out in large blocks. Every line end is
// written as CR LF, as the listing is defined with DOS text-mode streams.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstring>

namespace listing_output {
constexpr size_t kBufferSize = 1 << 18;
inline char buffer[kBufferSize];
inline size_t used = 0;
void write_out();  // writes the buffer's contents to the stream
}  // namespace listing_output

void out_set_stream(FILE* stream);  // standard output unless set
void out_flush();                   // writes the buffer and flushes the stream

// Room for `count` more bytes; returns where they go.
inline char* out_reserve(size_t count) {
  using namespace listing_output;
  if (used + count > kBufferSize) write_out();
  return buffer + used;
}

inline void out_commit(char* end) { listing_output::used = static_cast<size_t>(end - listing_output::buffer); }

void out_large(const char* bytes, size_t count);

inline void out_bytes(const char* bytes, size_t count) {
  if (count > listing_output::kBufferSize / 2) {
    out_large(bytes, count);
    return;
  }
  char* p = out_reserve(count);
  std::memcpy(p, bytes, count);
  out_commit(p + count);
}

inline void out_text(const char* text) { out_bytes(text, std::strlen(text)); }

inline void out_char(char c) {
  char* p = out_reserve(1);
  *p = c;
  out_commit(p + 1);
}

// Signed decimal without padding into `p`; returns the end. Writes up to 8
// bytes after the sign whatever the number's length, so `p` needs 9 bytes
// of room. Only the 16-bit range is asked for (at most 5 digits); larger
// magnitudes are written by the slow path.
inline char* format_int(char* p, int value) {
  static constexpr char kPairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  if (value < 0) *p++ = '-';
  if (magnitude > 99999) {
    char digits[12];
    int n = 0;
    do {
      digits[n++] = static_cast<char>('0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    while (n) *p++ = digits[--n];
    return p;
  }
  // Digits are made right-aligned at the end of an 8-byte block that is
  // then copied whole: a fixed-size copy, no call.
  char block[16] = {};
  char* d = block + 8;
  while (magnitude >= 100) {
    unsigned pair = (magnitude % 100) * 2;
    magnitude /= 100;
    *--d = kPairs[pair + 1];
    *--d = kPairs[pair];
  }
  if (magnitude >= 10) {
    *--d = kPairs[magnitude * 2 + 1];
    *--d = kPairs[magnitude * 2];
  } else {
    *--d = static_cast<char>('0' + magnitude);
  }
  size_t n = static_cast<size_t>(block + 8 - d);
  std::memcpy(p, d, 8);  // block[8..15] is spare room, never shown
  return p + n;
}

inline void out_int(int value) {
  char* p = out_reserve(16);
  out_commit(format_int(p, value));
}

inline void out_line_end() {
  char* p = out_reserve(2);
  p[0] = '\r';
  p[1] = '\n';
  out_commit(p + 2);
}

// The listing's output stream: standard output through one large buffer.
//
// A listing is many short lines, so the pieces are put into one static
// buffer by inline code and written out in large blocks. Every line end is
// written as CR LF, as the listing is defined with DOS text-mode streams.
#pragma once
#include <cstddef>
#include <cstdio>
#include <cstring>

#include "format/text/decimal.h"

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

inline void out_int(int value) {
  char* p = out_reserve(kDecimalMaxChars);
  out_commit(write_decimal(value, p));
}

inline void out_line_end() {
  char* p = out_reserve(2);
  p[0] = '\r';
  p[1] = '\n';
  out_commit(p + 2);
}

/*
 * Builds an identifier from a picture's path in one pass: skip the folders, drop the last
 * extension, then copy behind "draw_" with unsuitable characters replaced. C:\PICS\FACES-1.GEM
 * gives draw_FACES_1 and returns 12.
 */
#include "gen/procedure_name.h"

#include <cstring>

namespace {

bool identifier_char(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

int suggest_procedure_name(const char* file_name, char* buffer, int size) {
  if (size <= 0) return 0;
  // One byte is kept back for the terminating zero.
  const int limit = size - 1 < kSuggestedNameMax ? size - 1 : kSuggestedNameMax;
  const char* base = file_name ? file_name : "";
  for (const char* p = base; *p; ++p) {
    if (*p == '\\' || *p == '/' || *p == ':') base = p + 1;
  }
  // Only the last dot counts: A.B.GEM becomes draw_A_B.
  const char* dot = std::strrchr(base, '.');
  const char* end = dot ? dot : base + std::strlen(base);
  int n = 0;
  for (const char* prefix = "draw_"; *prefix && n < limit; ++prefix) buffer[n++] = *prefix;
  for (const char* p = base; p < end && n < limit; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    buffer[n++] = identifier_char(c) ? static_cast<char>(c) : '_';
  }
  buffer[n] = '\0';
  return n;
}

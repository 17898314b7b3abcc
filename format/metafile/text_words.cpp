/*
 * Turns texts kept one character per word into a string or the inside of a C literal; both ways
 * drop a word's high byte and take a negative first as 0.
 */
#include "format/metafile/text_words.h"

#include <cstdint>

std::string text_of_words(const WORD* words, int first, int end) {
  std::string text;
  for (int i = first < 0 ? 0 : first; i < end; ++i) {
    const auto byte = static_cast<char>(words[i] & 0xFF);
    if (byte == '\0') break;
    text.push_back(byte);
  }
  return text;
}

int escape_text_words(const WORD* words, int first, int end, char* out) {
  int length = 0;
  for (int i = first < 0 ? 0 : first; i < end; ++i) {
    const auto byte = static_cast<uint8_t>(words[i] & 0xFF);
    if (byte == '"' || byte == '\\') {
      out[length++] = '\\';
      out[length++] = static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F) {
      out[length++] = '\\';
      // Always three octal digits, so that a digit following in the text is not read into the
      // escape: 0x1B gives \033.
      out[length++] = static_cast<char>('0' + (byte >> 6));
      out[length++] = static_cast<char>('0' + ((byte >> 3) & 7));
      out[length++] = static_cast<char>('0' + (byte & 7));
    } else {
      out[length++] = static_cast<char>(byte);
    }
  }
  return length;
}

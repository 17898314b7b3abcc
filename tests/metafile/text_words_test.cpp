// A record's text: one character per integer word, in its low byte, as a C
// literal's inside and as the text a program gets from that literal.
#include "format/metafile/text_words.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct TextCase {
  const char* what;
  std::vector<WORD> words;
  int first, end;
  std::string escaped, text;
};

TEST(TextWords, EscapedAndPlain) {
  const std::vector<TextCase> cases = {
      {"plain letters", {'G', 'E', 'M'}, 0, 3, "GEM", "GEM"},
      {"only the low byte counts", {0x1241, WORD(0xFF42)}, 0, 2, "AB", "AB"},
      {"quote and backslash", {'"', '\\'}, 0, 2, "\\\"\\\\", "\"\\"},
      {"control and high bytes as octal", {'\n', 0x7F, 0xE9}, 0, 3, "\\012\\177\\351", "\n\x7F\xE9"},
      {"a NUL ends the text, not the literal", {'a', 0, 'b'}, 0, 3, "a\\000b", "a"},
      {"from a later word", {9, 9, 'x', 'y'}, 2, 4, "xy", "xy"},
      {"a first word below 0 is word 0", {'o', 'k'}, -3, 2, "ok", "ok"},
      {"nothing in an empty range", {'z'}, 1, 1, "", ""},
  };
  for (const TextCase& c : cases) {
    std::string out(c.words.size() * kEscapedBytesPerWord, '?');
    const int length = escape_text_words(c.words.data(), c.first, c.end, out.data());
    EXPECT_EQ(out.substr(0, size_t(length)), c.escaped) << c.what;
    EXPECT_EQ(text_of_words(c.words.data(), c.first, c.end), c.text) << c.what;
  }
}

}  // namespace

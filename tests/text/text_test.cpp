// Decimal numbers and XML text as the lister, the translation, the SVG
// workstation and the gallery write them, and UTF-8 as the PDF reads it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "format/text/decimal.h"
#include "format/text/utf8.h"
#include "format/text/xml_text.h"

namespace {

TEST(Decimal, EveryLengthOfTheWhole32BitRangeAndNothingPastTheEnd) {
  const struct {
    int32_t value;
    const char* text;
  } cases[] = {{0, "0"},           {-1, "-1"},         {9, "9"},
               {10, "10"},         {99, "99"},         {100, "100"},
               {-32768, "-32768"}, {32767, "32767"},   {99999, "99999"},
               {100000, "100000"}, {-999999, "-999999"}, {1000000000, "1000000000"},
               {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
  for (const auto& c : cases) {
    char buffer[kDecimalMaxChars + 4];
    std::memset(buffer, '#', sizeof buffer);
    char* end = write_decimal(c.value, buffer);
    ASSERT_EQ(end - buffer, static_cast<long>(std::strlen(c.text))) << c.text;
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(end - buffer)), c.text);
    // No terminating zero and no scratch bytes: the caller's text goes on.
    for (const char* p = end; p < buffer + sizeof buffer; ++p) EXPECT_EQ(*p, '#') << c.text;
  }
}

// Numbers with a fraction, as the SVG (hundredths, six places for a scale)
// and the PDF write them: rounded, no trailing zeros, no "-0", and nothing
// for a value beyond 32 bits or not a number, which each writer spells.
TEST(FixedDecimal, RoundsAndDropsTrailingZeros) {
  const struct {
    double value;
    int decimals;
    const char* text;  // nullptr: not written
  } cases[] = {
      {12, 2, "12"},           {-7, 6, "-7"},           {0.5, 2, "0.5"},         {-0.5, 2, "-0.5"},
      {0.125, 2, "0.13"},      {2.004, 2, "2"},         {-0.004, 2, "0"},        {-0.0, 2, "0"},
      {0.714286, 6, "0.714286"}, {0.7142857, 6, "0.714286"}, {19.24, 2, "19.24"}, {1.05, 0, "1"},
      {2147483647, 2, "2147483647"}, {-2147483647, 2, "-2147483647"}, {3e9, 2, nullptr}, {-3e9, 6, nullptr},
      {2147483646.5, 2, "2147483646.5"}, {std::nan(""), 2, nullptr}, {HUGE_VAL, 2, nullptr},
  };
  for (const auto& c : cases) {
    char buffer[kFixedMaxChars + 4];
    std::memset(buffer, '#', sizeof buffer);
    const char* end = write_fixed(c.value, c.decimals, buffer);
    if (!c.text) {
      EXPECT_EQ(end, nullptr) << c.value;
      continue;
    }
    ASSERT_NE(end, nullptr) << c.text;
    EXPECT_EQ(std::string(buffer, static_cast<size_t>(end - buffer)), c.text);
    for (const char* p = end; p < buffer + sizeof buffer; ++p) EXPECT_EQ(*p, '#') << c.text;
  }
}

TEST(XmlText, SpecialCharactersBecomeEntitiesAndControlCharactersSpaces) {
  const struct {
    std::string text, expected;
  } cases[] = {
      {"plain", "plain"},
      {"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
      {"&amp;", "&amp;amp;"},
      // Tab and line end are XML's own; every other control character is
      // not allowed in a document at all.
      {"a\tb\nc", "a\tb\nc"},
      {std::string("a\0b", 3) + "\r\x1b\x1f", "a b   "},
      // Bytes from 0x80 up are UTF-8 and stay as they are.
      {"caf\xc3\xa9 \xe2\x80\x94", "caf\xc3\xa9 \xe2\x80\x94"},
      {"\x7f", "\x7f"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(xml_text(c.text), c.expected) << c.text;
    std::string appended = "<t>";
    append_xml_text(appended, c.text);
    EXPECT_EQ(appended, "<t>" + c.expected);
  }
}

// Every code point of the text once, whatever bytes it holds: a byte that
// starts no whole sequence stands for itself as U+FFFD and the next byte is
// read afresh.
TEST(Utf8, CodePointsReadBackAndABrokenByteIsOneReplacement) {
  const struct {
    const char* what;
    std::string bytes;
    std::vector<uint32_t> codes;
  } cases[] = {
      {"ASCII", "Ab", {'A', 'b'}},
      {"two, three and four bytes", "\xC3\xA9\xE2\x80\xA6\xF0\x9F\x98\x80", {0xE9, 0x2026, 0x1F600}},
      {"a stray continuation byte", "a\x80" "b", {'a', 0xFFFD, 'b'}},
      {"a sequence cut by the end", "a\xE2\x80", {'a', 0xFFFD, 0xFFFD}},
      {"a sequence cut by a new one", "\xE2" "A", {0xFFFD, 'A'}},
      {"a byte no sequence starts with", "\xFF" "A", {0xFFFD, 'A'}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint32_t> read;
    for (size_t i = 0; i < c.bytes.size();) read.push_back(next_utf8(c.bytes, i));
    EXPECT_EQ(read, c.codes);
  }
  // What append_utf8 writes reads back as itself.
  for (uint32_t code : {0x41u, 0x7Fu, 0x80u, 0x7FFu, 0x800u, 0x20ACu, 0xFFFDu}) {
    std::string text;
    append_utf8(text, code);
    size_t i = 0;
    EXPECT_EQ(next_utf8(text, i), code);
    EXPECT_EQ(i, text.size());
  }
}

}  // namespace

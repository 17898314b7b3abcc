// The alert texts as GEM's alert parser reads them: the name whole or
// shortened to its line, its "|" and "]" shown as themselves, nothing
// written beyond a buffer.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "apps/pagefix/pagefix_alerts.h"
#include "runtime/aes/form_alert.h"

namespace {

using pagefix::Alert;
using pagefix::build_alert_text;

// The alert as GEM shows it.
gemrt::aes::AlertText shown(const std::string& text) {
  // The length passed counts the terminating NUL too, which c_str() guarantees is readable.
  return gemrt::aes::parse_alert(text.c_str(), text.size() + 1);
}

// Builds the alert in a buffer of the size the program uses. The check is an EXPECT because
// gtest's ASSERT macros cannot be used in a function that returns a value, so after a failed build
// the test goes on with whatever the buffer holds.
std::string alert_text(Alert alert, const std::string& name, int number = 0) {
  std::vector<char> out(pagefix::kAlertTextSize);
  EXPECT_TRUE(build_alert_text(out.data(), out.size(), alert, name.c_str(), number));
  // Copies up to the first NUL into a string of its own before the buffer goes away.
  return out.data();
}

TEST(AlertText, CleanedIsTheNoteWithTheNameAndOneOkButton) {
  EXPECT_EQ(alert_text(Alert::Cleaned, "PIC.GEM"), "[1][PIC.GEM has|been cleaned.][  Ok  ]");
  // An empty name is accepted: the line then starts with the blank that stands before "has".
  EXPECT_EQ(alert_text(Alert::Cleaned, ""), "[1][ has|been cleaned.][  Ok  ]");
}

TEST(AlertText, EveryAlertNamesTheFileAndKeepsWithinGemsLimits) {
  struct Case {
    Alert alert;
    // Goes into the text as the DOS error or the count of bytes written; 0 where the alert shows
    // no number.
    int number;
    std::vector<std::string> lines;
  } cases[] = {
      {Alert::Cleaned, 0, {"ABCDEFGH.GEM has", "been cleaned."}},
      {Alert::NameTooLong, 0,
       {"ABCDEFGH.GEM was not changed:", "its full name is longer than", "127 characters."}},
      {Alert::ReadFailed, 5,
       {"ABCDEFGH.GEM was not changed:", "reading its header failed", "(DOS error 5)."}},
      {Alert::SeekFailed, 25,
       {"ABCDEFGH.GEM was not changed:", "moving to its page size failed", "(DOS error 25)."}},
      {Alert::WriteFailed, 5,
       {"ABCDEFGH.GEM may be damaged:", "writing its page size failed", "(DOS error 5)."}},
      {Alert::ShortWrite, 3,
       {"ABCDEFGH.GEM may be damaged:", "only 3 of the 4 bytes of its page",
        "size were written (disk full?)."}},
      {Alert::NothingWritten, 0,
       {"ABCDEFGH.GEM was not changed:", "its page size could not be", "written (disk full?)."}},
      {Alert::CloseFailed, -32768,
       {"ABCDEFGH.GEM may be damaged:", "closing it failed (DOS error -32768)."}},
      {Alert::NotAFile, 0,
       {"ABCDEFGH.GEM was not changed:", "it is not a file (a device", "or a named pipe)."}},
  };
  for (const Case& c : cases) {
    std::string text = alert_text(c.alert, "ABCDEFGH.GEM", c.number);
    gemrt::aes::AlertText a = shown(text);
    // Stops the test here, since the fields compared below mean something only for a text that
    // parsed.
    ASSERT_TRUE(a.valid) << text;
    EXPECT_EQ(a.icon, c.alert == Alert::Cleaned ? 1 : 3) << text;
    EXPECT_EQ(a.lines, c.lines) << text;
    EXPECT_EQ(a.buttons, std::vector<std::string>{"  Ok  "}) << text;
    // The closest call is the close failure: with -32768, the longest 16-bit number, its second
    // line takes 37 of the 40 characters.
    for (const std::string& line : a.lines) EXPECT_LE(line.size(), 40u) << line;
  }
}

// The name has 59 characters. " was not changed:" takes 17 of the 40, leaving 23 for the name: 10,
// the three dots, 10. " may be damaged:" takes 16, leaving 24: 11, the dots, 10. An odd character
// goes to the front part.
TEST(AlertText, ALongNameIsShortenedInItsMiddleToFitItsLine) {
  std::string name = "A_VERY_LONG_NAME_OF_A_PICTURE_FILE_WITH_NO_END_IN_SIGHT.GEM";
  struct Case {
    Alert alert;
    std::string first_line;
  } cases[] = {
      // 36 characters of name beside " has": 17, "...", 16.
      {Alert::Cleaned, "A_VERY_LONG_NAME_...END_IN_SIGHT.GEM has"},
      {Alert::SeekFailed, "A_VERY_LON..._SIGHT.GEM was not changed:"},
      {Alert::WriteFailed, "A_VERY_LONG..._SIGHT.GEM may be damaged:"},
  };
  for (const Case& c : cases) {
    gemrt::aes::AlertText a = shown(alert_text(c.alert, name, 25));
    ASSERT_TRUE(a.valid);
    EXPECT_EQ(a.lines.at(0), c.first_line);
    // A shortened name fills its line exactly, so no more is cut than needed.
    EXPECT_EQ(a.lines.at(0).size(), 40u);
  }
  // The longest name that fits stays whole; one more character is cut.
  std::string fits(36, 'N');
  EXPECT_EQ(shown(alert_text(Alert::Cleaned, fits)).lines.at(0), fits + " has");
  // 37 characters are one too many, yet four are dropped, as the dots need room as well: 17 from
  // the front and the last 16, X among them, stay.
  EXPECT_EQ(shown(alert_text(Alert::Cleaned, fits + "X")).lines.at(0),
            std::string(17, 'N') + "..." + std::string(15, 'N') + "X has");
  for (const std::string& line : shown(alert_text(Alert::Cleaned, fits + "X")).lines)
    EXPECT_LE(line.size(), 40u);
}

TEST(AlertText, BarsAndBracketsOfANameShowAsThemselves) {
  struct Case {
    const char* name;
    const char* first_line;
  } cases[] = {
      {"A|B.GEM", "A|B.GEM has"},
      {"A]B.GEM", "A]B.GEM has"},
      {"]][[||.GEM", "]][[||.GEM has"},
      {"|", "| has"},
      {"]", "] has"},
      {"[1][X][Y]", "[1][X][Y] has"},
  };
  for (const Case& c : cases) {
    std::string text = alert_text(Alert::Cleaned, c.name);
    gemrt::aes::AlertText a = shown(text);
    ASSERT_TRUE(a.valid) << text;
    // A bar taken as a line break would split "A|B.GEM" and give three lines; a bracket taken as
    // the end of the text would upset the lines or the button.
    EXPECT_EQ(a.lines, (std::vector<std::string>{c.first_line, "been cleaned."})) << text;
    EXPECT_EQ(a.buttons, std::vector<std::string>{"  Ok  "}) << text;
  }
  // A long name of bars: shortened by what shows, each bar written twice.
  std::string bars(60, '|');
  gemrt::aes::AlertText a = shown(alert_text(Alert::Cleaned, bars));
  // The 33 bars kept take 66 characters in the alert text but count as 33 towards the 40 shown.
  EXPECT_EQ(a.lines.at(0), std::string(17, '|') + "..." + std::string(16, '|') + " has");
}

TEST(AlertText, ABufferTooSmallGetsNothingAndNothingBeyondIt) {
  std::string expected = "[1][PIC.GEM has|been cleaned.][  Ok  ]";
  // The text has 38 characters, so even a buffer of 38 bytes is too small: the NUL needs one more.
  for (size_t size : {size_t(1), size_t(10), expected.size()}) {
    // Filled with X so that a NUL found in front must have been put there by the call.
    std::vector<char> out(size, 'X');
    EXPECT_FALSE(build_alert_text(out.data(), out.size(), Alert::Cleaned, "PIC.GEM", 0)) << size;
    EXPECT_EQ(out[0], '\0');
  }
  // The smallest buffer that works: 38 characters and the NUL.
  std::vector<char> exact(expected.size() + 1);
  EXPECT_TRUE(build_alert_text(exact.data(), exact.size(), Alert::Cleaned, "PIC.GEM", 0));
  EXPECT_EQ(std::string(exact.data()), expected);
  // The longest text fits the size the program uses: a name of 127 bars.
  std::vector<char> out(pagefix::kAlertTextSize);
  // Bars are the costliest name, each being written twice, and -32768 is the longest 16-bit
  // number.
  for (Alert alert : {Alert::Cleaned, Alert::NameTooLong, Alert::ReadFailed, Alert::SeekFailed,
                      Alert::WriteFailed, Alert::ShortWrite, Alert::NothingWritten, Alert::CloseFailed,
                      Alert::NotAFile})
    EXPECT_TRUE(build_alert_text(out.data(), out.size(), alert, std::string(127, '|').c_str(),
                                 -32768));
}

}  // namespace

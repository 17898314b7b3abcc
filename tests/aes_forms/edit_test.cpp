// Field editing without a screen: validation characters and the keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "runtime/aes/form_alert.h"

namespace {

using gemrt::aes::edit_field;
using gemrt::aes::validate_char;

TEST(Validation, EachValidationCharacterAcceptsItsSet) {
  // A stored value of 0 means the character is refused. Otherwise it is what goes into the field,
  // which may differ from what was typed: 'A' turns 'b' into 'B'.
  struct Case {
    char validation, typed, stored;
  } cases[] = {
      {'9', '5', '5'},  {'9', 'a', 0},     {'9', ' ', 0},     {'A', 'b', 'B'},  {'A', ' ', ' '},
      {'A', '1', 0},    {'a', 'b', 'b'},   {'a', '1', 0},     {'N', 'x', 'X'},  {'N', '7', '7'},
      {'N', '-', 0},    {'n', 'x', 'x'},   {'F', 'g', 'G'},   {'F', '.', 0},    {'F', '*', '*'},
      {'F', '?', '?'},  {'F', ':', ':'},   {'F', '$', '$'},   {'F', '\\', 0},   {'f', '*', 0},
      {'f', 'g', 'G'},  {'P', '\\', '\\'}, {'P', '.', '.'},   {'P', '*', '*'},  {'p', '.', 0},
      {'p', ':', ':'},  {'p', '\\', '\\'}, {'X', '~', '~'},   {'X', 'q', 'q'},  {'x', 'q', 'Q'},
      {'X', '\x07', 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(validate_char(c.validation, c.typed), c.stored)
        << "validation " << c.validation << " typed '" << c.typed << "'";
}

// The TEDINFO points into this object's own text, tmpl and valid. A copy would still edit the
// original's buffers, so each test builds its Field in place.
struct Field {
  char text[16] = {};
  std::string tmpl, valid;
  TEDINFO ted{};
  Field(const char* initial, const char* tmpl_text, const char* valid_text, int txtlen = 16)
      : tmpl(tmpl_text), valid(valid_text) {
    // At most 15 characters are copied, and the zeroed last byte stays as the terminator.
    std::strncpy(text, initial, sizeof text - 1);
    ted.te_ptext = text;
    ted.te_ptmplt = tmpl.data();
    ted.te_pvalid = valid.data();
    // The length counts the terminating NUL, so a txtlen of 4 leaves room for three characters.
    ted.te_txtlen = WORD(txtlen);
  }
  // Types each character of `keys` (or the key word when given) and gives
  // the text.
  std::string type(const std::string& keys, int& idx) {
    // Only the low byte is set, leaving the scan code 0. The unsigned char keeps characters above
    // 0x7F from sign-extending into that high byte. edit_field moves idx itself, so each key
    // continues where the last one ended.
    for (unsigned char c : keys) edit_field(&ted, idx, uint16_t(c));
    return text;
  }
};

TEST(FieldEditing, TypingInsertsAtTheCursorUpToTheFieldLength) {
  Field f("abc", "________", "X");
  int idx = 1;
  EXPECT_EQ(f.type("Z", idx), "aZbc");
  EXPECT_EQ(idx, 2);
  idx = 4;
  // From the end of "aZbc", the letters d to g fill positions five to eight and the h is refused.
  EXPECT_EQ(f.type("defgh", idx), "aZbcdefg");  // eight positions
  EXPECT_EQ(idx, 8);
}

TEST(FieldEditing, TheBufferLengthLimitsTheTextToo) {
  Field f("", "________", "X", 4);
  int idx = 0;
  EXPECT_EQ(f.type("abcdef", idx), "abc");
}

TEST(FieldEditing, InvalidCharactersAreRefusedAndUpcasingApplies) {
  Field f("", "________", "A");
  int idx = 0;
  EXPECT_EQ(f.type("ab1c", idx), "ABC");
}

TEST(FieldEditing, ALiteralOfTheTemplateJumpsAndFillsWithSpaces) {
  // The guide's two examples: a file name and a date.
  Field name("", "________.___", "F");
  int idx = 0;
  // F refuses '.', but here it matches the template's literal. The four places left in the name
  // are filled with spaces and the cursor goes to position 8. The dot itself is not stored, so GEM
  // ends at 11.
  EXPECT_EQ(name.type("file.gem", idx), "FILE    GEM");
  EXPECT_EQ(idx, 11);
  Field date("", "__/__/__", "9");
  idx = 0;
  // The first slash pads the lone 9 with a space. The second comes after a full pair and adds
  // nothing, which leaves "9 ", "30" and "55".
  EXPECT_EQ(date.type("9/30/55", idx), "9 3055");
}

TEST(FieldEditing, KeysMoveDeleteAndClear) {
  Field f("abcdef", "________", "X");
  int idx = 6;
  // A key word has the scan code in its high byte and the character in its low byte, which is 0
  // for the cursor keys.
  edit_field(&f.ted, idx, 0x4B00);  // left
  edit_field(&f.ted, idx, 0x4B00);
  EXPECT_EQ(idx, 4);
  // Backspace removes the character before the cursor, index 3, and steps back. Delete below
  // removes the one at the cursor and stays.
  edit_field(&f.ted, idx, 0x0E08);  // backspace: the 'd'
  EXPECT_STREQ(f.text, "abcef");
  EXPECT_EQ(idx, 3);
  edit_field(&f.ted, idx, 0x5300);  // delete: the 'e'
  EXPECT_STREQ(f.text, "abcf");
  EXPECT_EQ(idx, 3);
  edit_field(&f.ted, idx, 0x4D00);  // right
  edit_field(&f.ted, idx, 0x4D00);  // not past the end
  EXPECT_EQ(idx, 4);
  edit_field(&f.ted, idx, 0x4700);  // home
  EXPECT_EQ(idx, 0);
  edit_field(&f.ted, idx, 0x0E08);  // backspace at the start: nothing
  EXPECT_STREQ(f.text, "abcf");
  edit_field(&f.ted, idx, 0x011B);  // Esc
  EXPECT_STREQ(f.text, "");
  EXPECT_EQ(idx, 0);
}

TEST(FieldEditing, AnAtSignMarksAnEmptyField) {
  Field f("@", "____", "X");
  int idx = 0;
  // The '@' counts as no text at all, so typing at 0 replaces it instead of pushing it along.
  EXPECT_EQ(f.type("ok", idx), "ok");
}

}  // namespace

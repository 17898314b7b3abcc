// The alert string parser, the box's layout, and form_alert on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "tests/support/aes_session.h"

namespace {

using gemrt::aes::AlertText;
using gemrt::aes::parse_alert;
using Pieces = std::vector<std::string>;

TEST(AlertParser, ReadsIconLinesAndButtonsWithinGemsLimits) {
  struct Case {
    const char* text;
    int icon;
    Pieces lines, buttons;
  } cases[] = {
      {"[1][Hello|World][OK]", 1, {"Hello", "World"}, {"OK"}},
      {"[0][Plain][  Ok  ]", 0, {"Plain"}, {"  Ok  "}},
      {"[3][a||b|c]]d][Yes|No]", 3, {"a|b", "c]d"}, {"Yes", "No"}},
      {"[2][1|2|3|4|5|6][A|B|C|D]", 2, {"1", "2", "3", "4", "5"}, {"A", "B", "C"}},
      {"[7][x][OK]", 3, {"x"}, {"OK"}},
      {"[x][x][OK]", 0, {"x"}, {"OK"}},
      {"[1][][OK]", 1, {}, {"OK"}},
      {"[1][a|][OK]", 1, {"a", ""}, {"OK"}},
      {"[1][0123456789012345678901234567890123456789XYZ][0123456789ABCDEFGHIJKL]", 1,
       {"0123456789012345678901234567890123456789"}, {"0123456789ABCDEFGHIJ"}},
      {"[1][a][OK] and more", 1, {"a"}, {"OK"}},
  };
  for (const Case& c : cases) {
    AlertText a = parse_alert(c.text);
    EXPECT_TRUE(a.valid) << c.text;
    EXPECT_EQ(a.icon, c.icon) << c.text;
    EXPECT_EQ(a.lines, c.lines) << c.text;
    EXPECT_EQ(a.buttons, c.buttons) << c.text;
  }
}

TEST(AlertParser, MalformedStringsGiveNothingToShow) {
  const char* cases[] = {"", "[", "[1]", "[1][text]", "[1][text][", "[1][text][OK", "1][a][OK]",
                         "[12][a][OK]", "[1][a][]", "[1]text[OK]", "[1][a]x[OK]"};
  for (const char* text : cases) {
    AlertText a = parse_alert(text);
    EXPECT_FALSE(a.valid) << text;
    EXPECT_TRUE(a.buttons.empty()) << text;
  }
  EXPECT_FALSE(parse_alert(nullptr).valid);
  // A string without its NUL is read no further than it is long.
  const char unterminated[] = {'[', '1', ']', '[', 'a', ']', '[', 'O', 'K'};
  EXPECT_FALSE(parse_alert(unterminated, sizeof unterminated).valid);
  EXPECT_TRUE(parse_alert("[1][a][OK]", 10).valid);
}

TEST(AlertLayout, IconTextAndButtonsSitSideBySide) {
  // Icon in columns 2..5, text from column 8, the buttons two columns after
  // the longest line, two columns of margin; one row above and below. The
  // icon takes four rows, and the box is 3 pixels lower than its rows: GEM's
  // own alerts with an icon and two or three lines are 93 pixels high with
  // 16-pixel rows, one without an icon and with two lines 61.
  auto l = gemrt::aes::layout_alert(parse_alert("[1][Hello|World][OK]"), 16);
  EXPECT_EQ(l.text_col, 8);
  EXPECT_EQ(l.button_col, 15);
  EXPECT_EQ(l.button_width, 6);
  EXPECT_EQ(l.width, 23);
  EXPECT_EQ(l.height, 6);
  EXPECT_EQ(l.height * 16 - l.height_trim, 93);
  l = gemrt::aes::layout_alert(parse_alert("[2][a|b|c][OK]"), 16);
  EXPECT_EQ(l.height * 16 - l.height_trim, 93);
  l = gemrt::aes::layout_alert(parse_alert("[0][The directory you have|selected does not exist.][OK]"), 16);
  EXPECT_EQ(l.text_col, 2);
  EXPECT_EQ(l.button_col, 28);
  EXPECT_EQ(l.width, 36);
  EXPECT_EQ(l.height, 4);
  EXPECT_EQ(l.height * 16 - l.height_trim, 61);
  // Three buttons stacked one row apart need five rows; buttons as wide as
  // the longest label and two more.
  l = gemrt::aes::layout_alert(parse_alert("[0][a][One|Two|Three]"), 16);
  EXPECT_EQ(l.button_width, 7);
  EXPECT_EQ(l.button_col, 5);
  EXPECT_EQ(l.width, 14);
  EXPECT_EQ(l.height, 7);
  // With 8-pixel rows the icon takes four rows.
  EXPECT_EQ(gemrt::aes::layout_alert(parse_alert("[1][a][OK]"), 8).height, 6);
}

TEST(AlertLayout, ANarrowScreenCutsTheLinesThenTheButtons) {
  const AlertText a = parse_alert(
      "[3][0123456789012345678901234567890123456789|short][A long button label|No]");
  EXPECT_EQ(gemrt::aes::layout_alert(a, 8).width, 73);  // wider than a 40-column screen
  for (int columns : {39, 30, 20}) {
    const auto l = gemrt::aes::layout_alert(a, 8, columns);
    EXPECT_LE(l.width, columns) << columns;
    EXPECT_GE(l.text_width, 1);
    EXPECT_EQ(l.button_col + l.button_width + 2, l.width);
  }
  EXPECT_EQ(gemrt::aes::layout_alert(a, 8, 39).text_width, 6);  // the buttons keep their labels
}

TEST(FormAlert, OnASmallScreenTheScriptReachesTheButtons) {
  // The box, cut to the screen, has its buttons on it.
  aes_test::Session session("alert 2\n", "alert_small", 320, 200);
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(form_alert(1, ("[3][" + std::string(60, 'x') + "][Retry|A long button label]").c_str()), 2);
}

// A dialog placed beyond the right edge, its button's centre off screen,
// clicked by the script.
void click_beyond_the_edge() {
  aes_test::Session session("object 1\n", "click_outside");
  if (!session.ok()) std::exit(3);
  static char ok[] = "OK";
  OBJECT tree[2] = {};
  tree[0] = OBJECT{NIL, 1, 1, G_BOX, 0, 0, reinterpret_cast<void*>(intptr_t{0x1100}), 560, 100, 200, 60};
  tree[1] = OBJECT{0, NIL, NIL, G_BUTTON, SELECTABLE | EXIT | LASTOB, 0, ok, 120, 20, 60, 16};
  form_do(tree, 0);
  std::exit(4);
}

TEST(FormAlertDeathTest, AScriptClickOutsideTheScreenFailsWithAMessage) {
  // In a process of its own, whose exit leaves this one's scratch folder alone.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(click_beyond_the_edge(), ::testing::ExitedWithCode(1),
              "object 1 has its centre at 710,128, outside the 640x480 screen");
}

TEST(FormAlert, GivesTheNumberOfTheButtonPressed) {
  aes_test::Session session("alert 2\nkey return\nkey return\nalert 3\n", "alert_buttons");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(form_alert(1, "[2][Save the changes?][Yes|No]"), 2);
  EXPECT_EQ(form_alert(2, "[2][Save the changes?][Yes|No]"), 2);  // Return: the default
  // Without a default button Return does nothing.
  EXPECT_EQ(form_alert(0, "[0][Pick one][A|B|C]"), 3);
  std::string trace = session.trace();
  EXPECT_NE(trace.find("alert icon 2 text \"Save the changes?\" buttons \"Yes|No\" default 1\n"
                       "alert answer 2 \"No\"\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("alert answer 3 \"C\""), std::string::npos) << trace;
}

TEST(FormAlert, AMalformedStringShowsNothingAndGivesZero) {
  aes_test::Session session("", "alert_malformed");  // any wait would stop the test
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(form_alert(1, "[1][no buttons]"), 0);
  EXPECT_EQ(form_alert(1, nullptr), 0);
  EXPECT_NE(session.trace().find("alert malformed \"[1][no buttons]\""), std::string::npos);
}

TEST(FormAlert, TheBoxIsDrawnCentredAndTheScreenPutBack) {
  std::vector<uint8_t> during;
  aes_test::on_script_command("look", [&] { during = aes_test::screen_pixels(); });
  // The snapshot is kept in the build folder to be looked at.
  aes_test::Session session("look\nsnap " + aes_test::snapshot_path("alert.png") + "\nalert 1\n",
                            "alert_look");
  ASSERT_TRUE(session.ok()) << session.error();
  std::vector<uint8_t> before = aes_test::screen_pixels();
  EXPECT_EQ(form_alert(1, "[1][Hello|World][OK|Cancel]"), 1);
  EXPECT_EQ(aes_test::screen_pixels(), before);

  // 25 columns wide (the buttons are 8 wide), 6 rows high less 3 pixels
  // (the icon's four rows and a row above and below), centred in the
  // desktop below the menu bar.
  GRECT desk = gemrt::aes::desktop_area();
  int w = 25 * 8, h = 6 * 16 - 3;
  int x = (640 - w) / 2, y = desk.g_y + (desk.g_h - h) / 2;
  int sw = gemrt::screen().width();
  auto at = [&](int px, int py) { return int(during[size_t(py) * sw + px]); };
  ASSERT_FALSE(during.empty());
  EXPECT_EQ(at(x, y), aes_test::pen(2));          // red border, two pixels
  EXPECT_EQ(at(x + 1, y + 1), aes_test::pen(2));
  EXPECT_EQ(at(x + 2, y + 2), aes_test::pen(0));  // white inside
  EXPECT_EQ(at(x + w - 1, y + h - 1), aes_test::pen(2));
  EXPECT_NE(at(x - 1, y), aes_test::pen(2));
  // The note icon at column 2, row 1: its top point is pixels 15 and 16 of row 1.
  EXPECT_EQ(at(x + 16 + 15, y + 16 + 1), aes_test::pen(1));
  EXPECT_EQ(at(x + 16 + 14, y + 16 + 1), aes_test::pen(0));
  EXPECT_EQ(at(x + 16 + 1, y + 16 + 30), aes_test::pen(1));  // its base line
  // The default button OK (column 15, row 1) has a border three pixels
  // outside it; Cancel (row 3) only two.
  int bx = x + 15 * 8;
  EXPECT_EQ(at(bx - 3, y + 16 + 8), aes_test::pen(1));
  EXPECT_EQ(at(bx - 3, y + 48 + 8), aes_test::pen(0));
  EXPECT_EQ(at(bx - 2, y + 48 + 8), aes_test::pen(1));

  // The shadow: 8 pixels of a black checkerboard over the desktop along the
  // right and bottom edges, from 10 pixels below the top and right of the
  // left edge; the corners it leaves out show the desktop as before.
  auto before_at = [&](int px, int py) { return int(before[size_t(py) * sw + px]); };
  const struct {
    int x0, y0, x1, y1;
  } bands[] = {{x + w, y + 10, x + w + 7, y + h + 7}, {x + 10, y + h, x + w - 1, y + h + 7}};
  for (const auto& b : bands) {
    int black = 0, kept = 0, all = 0;
    for (int py = b.y0; py <= b.y1; ++py)
      for (int px = b.x0; px <= b.x1; ++px) {
        ++all;
        if (at(px, py) == aes_test::pen(1)) ++black;
        else if (at(px, py) == before_at(px, py)) ++kept;
      }
    EXPECT_EQ(black, all / 2) << b.x0 << "," << b.y0;
    EXPECT_EQ(kept, all - all / 2) << b.x0 << "," << b.y0;
    EXPECT_NE(at(b.x0, b.y0), at(b.x0 + 1, b.y0));
  }
  for (int py = y; py < y + 10; ++py)
    EXPECT_EQ(at(x + w, py), before_at(x + w, py)) << py;
  for (int px = x; px < x + 10; ++px)
    EXPECT_EQ(at(px, y + h), before_at(px, y + h)) << px;
  EXPECT_EQ(at(x + w + 8, y + 20), before_at(x + w + 8, y + 20));
  EXPECT_EQ(at(x + 20, y + h + 8), before_at(x + 20, y + h + 8));
}

}  // namespace

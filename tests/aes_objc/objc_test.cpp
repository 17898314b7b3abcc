// Object trees: finding objects and their offsets, how objects, states and
// flags are drawn (pixel checks on the headless screen), form_center and
// form_dial, the AES's sizes and mouse forms.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "aes.h"
#include "vdi.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/objc_look.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/dispatch.h"
#include "tests/support/aes_session.h"

namespace {

constexpr int kWhite = 0, kBlack = 1, kRed = 2;

OBJECT box(WORD next, WORD head, WORD tail, int type, int x, int y, int w, int h,
           void* spec = nullptr, UWORD flags = 0, UWORD state = 0) {
  OBJECT o{};
  o.ob_next = next;
  o.ob_head = head;
  o.ob_tail = tail;
  o.ob_type = UWORD(type);
  o.ob_flags = flags;
  o.ob_state = state;
  o.ob_spec = spec;
  o.ob_x = WORD(x);
  o.ob_y = WORD(y);
  o.ob_width = WORD(w);
  o.ob_height = WORD(h);
  return o;
}

void* box_spec(uint32_t value) { return reinterpret_cast<void*>(intptr_t(int32_t(value))); }

// root (100,50) 200x100 holding 1 (with child 2), 3 overlapping 1, and a
// hidden 4 over everything.
std::vector<OBJECT> find_tree() {
  return {
      box(-1, 1, 4, G_IBOX, 100, 50, 200, 100),
      box(3, 2, 2, G_IBOX, 10, 10, 80, 40),
      box(1, -1, -1, G_IBOX, 5, 5, 20, 10),
      box(4, -1, -1, G_IBOX, 50, 20, 100, 50),
      box(0, -1, -1, G_IBOX, 0, 0, 200, 100, nullptr, HIDETREE | LASTOB),
  };
}

TEST(ObjectFind, DeepestLastDrawnVisibleObjectWins) {
  std::vector<OBJECT> t = find_tree();
  const struct {
    int start, depth, x, y, expected;
  } cases[] = {
      {0, 8, 116, 66, 2},   // inside 2 (absolute 115,65 .. 134,74)
      {0, 8, 165, 75, 3},   // where 1 and 3 overlap: 3 is drawn later
      {0, 8, 120, 62, 1},   // 1 only
      {0, 8, 290, 140, 0},  // the root only (4 is hidden)
      {0, 8, 99, 60, -1},   // left of the root
      {0, 8, 300, 60, -1},  // the right edge is outside
      {0, 0, 116, 66, 0},   // depth 0: the start object alone
      {0, 1, 116, 66, 1},   // depth 1: no grandchildren
      {1, 8, 116, 66, 2},   // starting below the root
      {1, 8, 200, 110, -1},  // outside 1 (where only 3 is)
  };
  for (const auto& c : cases)
    EXPECT_EQ(objc_find(t.data(), WORD(c.start), WORD(c.depth), WORD(c.x), WORD(c.y)), c.expected)
        << c.x << "," << c.y << " from " << c.start;
}

TEST(ObjectOffset, SumsTheParentsPositions) {
  std::vector<OBJECT> t = find_tree();
  WORD x = 0, y = 0;
  objc_offset(t.data(), 2, &x, &y);
  EXPECT_EQ(x, 115);
  EXPECT_EQ(y, 65);
  objc_offset(t.data(), 3, &x, &y);
  EXPECT_EQ(x, 150);
  EXPECT_EQ(y, 70);
  objc_offset(t.data(), 0, &x, &y);
  EXPECT_EQ(x, 100);
  EXPECT_EQ(y, 50);
}

TEST(ObjectWalks, BrokenLinksEndInsteadOfLooping) {
  // 1 and 2 point at each other and never back to the root.
  std::vector<OBJECT> t = {box(-1, 1, 2, G_IBOX, 0, 0, 100, 100),
                           box(2, -1, -1, G_IBOX, 0, 0, 10, 10),
                           box(1, -1, -1, G_IBOX, 0, 0, 10, 10, nullptr, LASTOB)};
  WORD found = objc_find(t.data(), 0, 8, 5, 5);
  EXPECT_TRUE(found == 1 || found == 2) << found;
  WORD x, y;
  EXPECT_EQ(objc_offset(t.data(), 1, &x, &y), 1);
}

class Drawing : public ::testing::Test {
 protected:
  // The whole screen in one colour, so untouched pixels are easy to see.
  void SetUp() override {
    ASSERT_TRUE(session_.ok()) << session_.error();
    ASSERT_EQ(session_.app_id(), 0);
    paint(kRed);
  }

  static void paint(int index) {
    gemrt::Screen& s = gemrt::screen();
    std::memset(s.pixels(), s.pixel_for_index(index), size_t(s.width()) * size_t(s.height()));
  }
  static int at(int x, int y) {
    gemrt::Screen& s = gemrt::screen();
    uint8_t p = s.at(x, y);
    for (int i = 0; i < 16; ++i)
      if (s.pixel_for_index(i) == p) return i;
    return -1;
  }
  static std::vector<int> row(int x0, int x1, int y) {
    std::vector<int> out;
    for (int x = x0; x <= x1; ++x) out.push_back(at(x, y));
    return out;
  }
  static void draw(std::vector<OBJECT>& t) {
    objc_draw(t.data(), 0, 8, 0, 0, 640, 480);
  }

  aes_test::Session session_;
};

TEST_F(Drawing, DefaultExitButtonHasAThreePixelBorderOutside) {
  char label[] = "OK";
  std::vector<OBJECT> t = {
      box(-1, 1, 2, G_IBOX, 100, 100, 200, 100),
      box(2, -1, -1, G_BUTTON, 20, 20, 80, 16, label, SELECTABLE | EXIT | DEFAULT),
      box(0, -1, -1, G_BUTTON, 20, 50, 80, 16, label, SELECTABLE | LASTOB)};
  draw(t);
  // Default button: x 120..199, y 120..135. Border at x 117..119 and 200..202.
  EXPECT_EQ(row(116, 121, 128), (std::vector<int>{kRed, kBlack, kBlack, kBlack, kWhite, kWhite}));
  EXPECT_EQ(row(198, 203, 128), (std::vector<int>{kWhite, kWhite, kBlack, kBlack, kBlack, kRed}));
  EXPECT_EQ(at(130, 116), kRed);
  EXPECT_EQ(at(130, 117), kBlack);
  EXPECT_EQ(at(130, 138), kBlack);
  EXPECT_EQ(at(130, 139), kRed);
  // A plain button: one pixel outside.
  EXPECT_EQ(row(118, 121, 158), (std::vector<int>{kRed, kBlack, kWhite, kWhite}));
  // The IBOX with no border draws nothing.
  EXPECT_EQ(at(100, 100), kRed);
  EXPECT_EQ(at(150, 110), kRed);
}

// The later desktop's look (d1_desktop_preferences_dialog,
// m_desktop_menu_File), for the trees of a file that uses its bits: a box
// with flags 0x1000|0x2000 raised in 3D, buttons raised, state 0x40|0x80 a
// round radio button or a check box, "_" marking an underlined hot key.
TEST_F(Drawing, LaterDesktopLook) {
  char yes[] = "  _Yes", ok[] = "_OK", file[] = "_File";
  constexpr int kGreen = 3, kLightGrey = 8, kDarkGrey = 9, kLightGreen = 11;
  constexpr UWORD k3D = 0x1000 | 0x2000, kIndicator = 0x40 | 0x80;
  std::vector<OBJECT> t = {
      box(-1, 1, 4, G_BOX, 100, 100, 300, 200, box_spec(0x0003114B), k3D),
      box(2, -1, -1, G_BUTTON, 10, 10, 80, 16, yes, SELECTABLE | RBUTTON, kIndicator | SELECTED),
      box(3, -1, -1, G_BOXCHAR, 10, 40, 16, 16, box_spec(0x0002110B), SELECTABLE | k3D, kIndicator | SELECTED),
      box(4, -1, -1, G_BUTTON, 100, 150, 64, 16, ok, SELECTABLE | EXIT | DEFAULT),
      box(0, -1, -1, G_STRING, 10, 80, 40, 16, file, LASTOB)};
  gemrt::aes::look_register(t.data(), t.size(), true);
  draw(t);
  gemrt::aes::look_forget(t.data());
  // The root: a black edge, a white bevel of its thickness (3) above and
  // left, dark grey below and right, a light grey face.
  EXPECT_EQ(row(100, 104, 200), (std::vector<int>{kBlack, kWhite, kWhite, kWhite, kLightGrey}));
  EXPECT_EQ(row(395, 399, 200), (std::vector<int>{kLightGrey, kDarkGrey, kDarkGrey, kDarkGrey, kBlack}));
  EXPECT_EQ(at(390, 290), kLightGrey);
  // The selected radio button: a ring of 10 pixels at (113, 113), green
  // inside; the button is not inverted and has no frame.
  EXPECT_EQ(row(115, 120, 113), (std::vector<int>{kLightGrey, kBlack, kBlack, kBlack, kBlack, kLightGrey}));
  EXPECT_EQ(at(116, 114), kGreen);
  EXPECT_EQ(at(118, 117), kLightGreen);
  EXPECT_EQ(at(170, 112), kLightGrey);
  EXPECT_EQ(at(109, 118), kLightGrey);
  // Its label "  Yes" centred, the Y underlined in red on the cell's last row.
  EXPECT_EQ(row(145, 154, 125), (std::vector<int>{kLightGrey, kRed, kRed, kRed, kRed, kRed, kRed, kRed, kRed,
                                                  kLightGrey}));
  // The selected check box: a 12-pixel square at (112, 143) with a green tick.
  EXPECT_EQ(at(112, 143), kBlack);
  EXPECT_EQ(at(123, 154), kBlack);
  EXPECT_EQ(at(114, 152), kWhite);
  EXPECT_EQ(at(124, 144), kGreen);
  EXPECT_EQ(row(116, 119, 150), (std::vector<int>{kGreen, kGreen, kGreen, kGreen}));
  // The default button, raised two pixels past its rectangle at the sides
  // (edge, bevel of 2), a dotted frame a pixel clear of it, "OK" with the O
  // underlined on the face and no "_" shown.
  EXPECT_EQ(row(197, 201, 258), (std::vector<int>{kLightGrey, kBlack, kWhite, kWhite, kLightGrey}));
  EXPECT_TRUE(at(195, 258) == kBlack || at(196, 258) == kBlack);  // dotted
  EXPECT_EQ(at(220, 268), kBlack);  // the bottom edge on y + h + 2, after a bevel of 2
  EXPECT_EQ(at(220, 267), kDarkGrey);
  EXPECT_EQ(at(220, 266), kDarkGrey);
  EXPECT_EQ(row(224, 231, 265), std::vector<int>(8, kRed));
  // ... and the Return key's arrow etched at its right end: its point at
  // (246, 258) and (246, 259), dark grey over white.
  EXPECT_EQ(at(246, 258), kDarkGrey);
  EXPECT_EQ(at(246, 259), kWhite);
  EXPECT_EQ(at(261, 256), kWhite);
  for (int x = 216; x < 224; ++x) EXPECT_NE(at(x, 263), kBlack) << x;
  // The string: "File", the F underlined.
  EXPECT_EQ(row(110, 117, 195), std::vector<int>(8, kRed));
  // Deselected through objc_change, the ring is drawn again empty over the
  // root's face (not inverted).
  gemrt::aes::look_register(t.data(), t.size(), true);
  objc_change(t.data(), 1, 0, 0, 0, 640, 480, kIndicator, 1);
  gemrt::aes::look_forget(t.data());
  EXPECT_EQ(at(116, 113), kBlack);
  EXPECT_EQ(at(118, 117), kLightGrey);
  EXPECT_EQ(at(116, 114), kBlack);  // the empty ring's second row

  // The same tree in a file without those bits: the classic look, the "_"
  // drawn as a character.
  paint(kRed);
  draw(t);
  EXPECT_NE(at(390, 290), kLightGrey);
  int underscore = 0;
  for (int y = 180; y < 196; ++y)
    for (int x = 110; x < 118; ++x) underscore += at(x, y) == kBlack;
  EXPECT_GT(underscore, 4);
  EXPECT_EQ(at(109, 118), kBlack);  // the radio button is a framed button
}

// The later look's backgrounds (flags 0x2000 alone on a G_BOX), as
// d8_desktop_install_application_dialog shows them: the list box (colour
// 0x114A) a 50 % dither of olive (index 13 on this screen) on light grey,
// the slider track (0x1119) one of light grey on white, both on the pixels
// of pattern 4 (x + y even) inside a one-pixel black border; a background
// of any other fill colour flat light grey.
TEST_F(Drawing, LaterLookBackgroundsAreDithers) {
  constexpr int kLightGrey = 8, kOlive = 13;
  constexpr UWORD kBackground = 0x2000;
  const struct {
    uint32_t spec;
    int even, odd;
  } cases[] = {
      {0x0001114A, kOlive, kLightGrey},
      {0x00011119, kLightGrey, kWhite},
      {0x00011103, kLightGrey, kLightGrey},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.spec);
    paint(kRed);
    std::vector<OBJECT> t = {
        box(-1, 1, 1, G_BOX, 100, 100, 200, 120, box_spec(0x0003114B), 0x1000 | 0x2000),
        box(0, -1, -1, G_BOX, 16, 16, 64, 48, box_spec(c.spec), kBackground | LASTOB)};
    gemrt::aes::look_register(t.data(), t.size(), true);
    draw(t);
    gemrt::aes::look_forget(t.data());
    EXPECT_EQ(at(116, 130), kBlack);  // the border
    for (int y = 118; y < 162; ++y)
      for (int x = 118; x < 178; ++x) ASSERT_EQ(at(x, y), (x + y) % 2 ? c.odd : c.even) << x << "," << y;
  }
}

// An 8-pixel-wide cell of the screen, '#' where it is black.
std::vector<std::string> cell(int x, int y, int rows) {
  gemrt::Screen& s = gemrt::screen();
  std::vector<std::string> out;
  for (int r = 0; r < rows; ++r) {
    std::string line;
    for (int c = 0; c < 8; ++c) line += s.at(x + c, y + r) == s.pixel_for_index(kBlack) ? '#' : '.';
    out.push_back(line);
  }
  return out;
}

// 8x16 cells as cell() reads them. The later look's arrows with a shaft and
// its Alt key mark:
const std::vector<std::string> kLaterUp = {
    "........", "........", "........", "....#...", "...###..", "..#####.", ".#######", "...###..",
    "...###..", "...###..", "...###..", "...###..", "...###..", "...###..", "........", "........"};
const std::vector<std::string> kLaterDown = {
    "........", "........", "........", "...###..", "...###..", "...###..", "...###..", "...###..",
    "...###..", "...###..", ".#######", "..#####.", "...###..", "....#...", "........", "........"};
const std::vector<std::string> kLaterAlt = {
    "........", "........", "........", "........", "........", "...#....", "..#.#...", ".#.#.#..",
    "..#.#...", "...#....", "........", "........", "........", "........", "........", "........"};
// and the system font's triangle and filled diamond that a classic tree draws.
const std::vector<std::string> kFontTriangle = {
    "........", "........", "........", "........", "........", "........", "...#....", "..###...",
    ".#####..", "#######.", "#######.", "........", "........", "........", "........", "........"};
const std::vector<std::string> kFontDiamond = {
    "........", "........", "........", "........", "........", "...#....", "..###...", ".#####..",
    "#######.", ".#####..", "..###...", "...#....", "........", "........", "........", "........"};

// Codes 1, 2 and 7 in a tree of the later look are that desktop's arrows
// with a shaft (d8_desktop_install_application_dialog, the application
// list's scroll arrows) and its Alt key mark (m_desktop_menu_File, "Info/
// Rename... \x07I"); in a classic tree the system font's triangles and
// filled diamond (b2_item_selector_root_folders).
TEST_F(Drawing, LaterLookHasItsOwnArrowsAndAltMark) {
  char marks[] = "\x01\x02\x07";
  std::vector<OBJECT> t = {
      box(-1, 1, 2, G_IBOX, 0, 0, 640, 480),
      box(2, -1, -1, G_STRING, 100, 100, 24, 16, marks),
      box(0, -1, -1, G_BOXCHAR, 200, 100, 24, 32, box_spec(0x0101114B), TOUCHEXIT | 0x1000 | 0x2000 | LASTOB)};
  paint(kWhite);
  gemrt::aes::look_register(t.data(), t.size(), true);
  draw(t);
  gemrt::aes::look_forget(t.data());
  EXPECT_EQ(cell(100, 100, 16), kLaterUp);
  EXPECT_EQ(cell(108, 100, 16), kLaterDown);
  EXPECT_EQ(cell(116, 100, 16), kLaterAlt);
  EXPECT_EQ(cell(208, 108, 16), kLaterUp);  // the raised scroll arrow, centred in its box

  paint(kWhite);
  draw(t);
  EXPECT_EQ(cell(100, 100, 16), kFontTriangle);
  EXPECT_EQ(cell(116, 100, 16), kFontDiamond);
  EXPECT_EQ(cell(208, 108, 16), kFontTriangle);
}

// The rest of the later look, as the desktop's screenshots show it: raised
// boxes and buttons leave out the corner pixels of their edge, and their
// bevel has a pixel more at each inner corner (d1's Cancel button); a text
// box with flag 0x2000 is a solid light red title bar (d8's list title); a
// disabled item has its hot key underlined in its text's colour, greyed with
// it, and a disabled line of dashes is a greyed band (m_desktop_menu_File).
TEST_F(Drawing, LaterLookCornersTitleBarsAndDisabledItems) {
  constexpr int kLightGrey = 8, kDarkGrey = 9, kLightRed = 10;
  char cancel[] = "_Cancel", open[] = "  _Open", dashes[] = "--------";
  char title[] = " Paint ", none[] = "", empty[] = "";
  TEDINFO ted{title, none, empty, IBM, 0, TE_CNTR, WORD(0x11A8), 0, -1, 8, 1};
  std::vector<OBJECT> t = {
      box(-1, 1, 4, G_IBOX, 0, 0, 640, 480),
      box(2, -1, -1, G_BUTTON, 100, 100, 64, 16, cancel, SELECTABLE | EXIT),
      box(3, -1, -1, G_BOXTEXT, 100, 200, 120, 16, &ted, 0x2000),
      box(4, -1, -1, G_STRING, 300, 100, 80, 16, open, 0, DISABLED),
      box(0, -1, -1, G_STRING, 300, 116, 80, 16, dashes, LASTOB, DISABLED)};
  gemrt::aes::look_register(t.data(), t.size(), true);
  draw(t);
  gemrt::aes::look_forget(t.data());
  // The button's edge runs from (99, 100) to (164, 117); its corners show the
  // red beneath. Inside, the bevel as d1's Cancel has it.
  EXPECT_EQ(at(99, 100), kRed);
  EXPECT_EQ(at(164, 100), kRed);
  EXPECT_EQ(at(99, 117), kRed);
  EXPECT_EQ(at(164, 117), kRed);
  EXPECT_EQ(row(99, 102, 101), (std::vector<int>{kBlack, kWhite, kWhite, kWhite}));
  EXPECT_EQ(row(99, 102, 102), (std::vector<int>{kBlack, kWhite, kWhite, kLightGrey}));
  EXPECT_EQ(row(161, 164, 101), (std::vector<int>{kWhite, kWhite, kDarkGrey, kBlack}));
  EXPECT_EQ(row(161, 164, 102), (std::vector<int>{kLightGrey, kDarkGrey, kDarkGrey, kBlack}));
  EXPECT_EQ(row(99, 102, 115), (std::vector<int>{kBlack, kWhite, kDarkGrey, kLightGrey}));
  EXPECT_EQ(row(99, 102, 116), (std::vector<int>{kBlack, kDarkGrey, kDarkGrey, kDarkGrey}));
  EXPECT_EQ(row(161, 164, 115), (std::vector<int>{kLightGrey, kDarkGrey, kDarkGrey, kBlack}));
  EXPECT_EQ(row(161, 164, 116), (std::vector<int>{kDarkGrey, kDarkGrey, kWhite, kBlack}));
  // The title bar: light red where its colour word has pattern 2, the text's
  // cells white (replace mode), the border outside.
  EXPECT_EQ(at(102, 208), kLightRed);
  EXPECT_EQ(at(217, 203), kLightRed);
  EXPECT_EQ(at(132, 201), kWhite);
  EXPECT_EQ(at(99, 208), kBlack);
  // "Open" greyed: the underline under the O (x 316..323, the cell's last
  // row) black on every other pixel, none of it red; the letters greyed too.
  int underline_black = 0, underline_red = 0;
  for (int x = 316; x < 324; ++x) {
    underline_black += at(x, 115) == kBlack;
    underline_red += at(x, 115) == kRed;
  }
  EXPECT_EQ(underline_black, 4);
  EXPECT_EQ(underline_red, 0);
  // The separator: rows 12 to 15 of its cell black on every other pixel
  // across the item, nothing above.
  for (int y = 116; y < 132; ++y) {
    int black = 0;
    for (int x = 300; x < 380; ++x) black += at(x, y) == kBlack;
    EXPECT_EQ(black, y >= 128 ? 40 : 0) << y;
  }

  // Classic: the button's corners are drawn, the text box keeps its pattern.
  paint(kRed);
  draw(t);
  EXPECT_EQ(at(99, 99), kBlack);
  EXPECT_NE(at(102, 208), kLightRed);
}

TEST_F(Drawing, SelectedButtonIsTheInverseOfTheNormalOne) {
  char label[] = "Cancel";
  std::vector<OBJECT> t = {box(-1, 1, 1, G_IBOX, 100, 100, 200, 100),
                           box(0, -1, -1, G_BUTTON, 20, 20, 80, 16, label, SELECTABLE | LASTOB)};
  draw(t);
  std::vector<int> normal;
  for (int y = 120; y < 136; ++y)
    for (int x = 120; x < 200; ++x) normal.push_back(at(x, y));
  int black_text = 0;
  for (int v : normal) black_text += v == kBlack;
  EXPECT_GT(black_text, 20);  // the label is there
  t[1].ob_state = SELECTED;
  paint(kRed);
  draw(t);
  size_t i = 0;
  for (int y = 120; y < 136; ++y)
    for (int x = 120; x < 200; ++x, ++i)
      ASSERT_EQ(at(x, y), normal[i] == kWhite ? kBlack : kWhite) << x << "," << y;
  EXPECT_EQ(at(119, 128), kBlack);  // the border stays
  // objc_change back to normal inverts the inside again.
  objc_change(t.data(), 1, 0, 0, 0, 640, 480, NORMAL, 1);
  i = 0;
  for (int y = 120; y < 136; ++y)
    for (int x = 120; x < 200; ++x, ++i) ASSERT_EQ(at(x, y), normal[i]) << x << "," << y;
}

TEST_F(Drawing, DrawingIsClippedToTheRectangle) {
  std::vector<OBJECT> t = {box(-1, -1, -1, G_BOX, 100, 100, 100, 100, box_spec(0x00011171), LASTOB)};
  objc_draw(t.data(), 0, 8, 120, 130, 20, 10);
  EXPECT_EQ(at(120, 130), kBlack);
  EXPECT_EQ(at(139, 139), kBlack);
  EXPECT_EQ(at(119, 135), kRed);
  EXPECT_EQ(at(140, 135), kRed);
  EXPECT_EQ(at(130, 129), kRed);
  EXPECT_EQ(at(130, 140), kRed);
  EXPECT_EQ(at(100, 100), kRed);  // the border too stays outside the clip
}

TEST_F(Drawing, ColourWordBorderThicknessAndFill) {
  // Border colour 1, fill pattern 7 (solid) in colour 2... on a white screen.
  paint(kWhite);
  std::vector<OBJECT> t = {
      box(-1, 1, 2, G_IBOX, 0, 0, 640, 480),
      box(2, -1, -1, G_BOX, 100, 100, 50, 50, box_spec(0x00021072)),           // 2 inside
      box(0, -1, -1, G_BOX, 300, 100, 50, 50, box_spec(0x00FE1000), LASTOB)};  // 2 outside, hollow
  draw(t);
  EXPECT_EQ(row(99, 103, 120), (std::vector<int>{kWhite, kBlack, kBlack, kRed, kRed}));
  EXPECT_EQ(row(146, 150, 120), (std::vector<int>{kRed, kRed, kBlack, kBlack, kWhite}));
  paint(kRed);
  draw(t);
  // Hollow erases with white; a negative border lies outside the box.
  EXPECT_EQ(row(297, 301, 120), (std::vector<int>{kRed, kBlack, kBlack, kWhite, kWhite}));
  EXPECT_EQ(row(348, 352, 120), (std::vector<int>{kWhite, kWhite, kBlack, kBlack, kRed}));
}

TEST_F(Drawing, OutlineAndShadow) {
  std::vector<OBJECT> t = {
      box(-1, 1, 2, G_IBOX, 0, 0, 640, 480),
      box(2, -1, -1, G_BOX, 100, 100, 50, 50, box_spec(0x00011100), 0, OUTLINED),
      box(0, -1, -1, G_BOX, 300, 100, 50, 50, box_spec(0x00011100), LASTOB, SHADOWED)};
  draw(t);
  // Outline: black 3 outside, white band at 2 and 1, the border on the edge.
  EXPECT_EQ(row(96, 101, 120), (std::vector<int>{kRed, kBlack, kWhite, kWhite, kBlack, kWhite}));
  // Shadow of a 1-pixel border: 2 pixels right of and below the box, from
  // one pixel in from its top-left.
  EXPECT_EQ(row(348, 353, 120), (std::vector<int>{kWhite, kBlack, kBlack, kBlack, kRed, kRed}));
  EXPECT_EQ(at(350, 100), kRed);
  EXPECT_EQ(at(350, 101), kBlack);
  EXPECT_EQ(at(300, 150), kRed);
  EXPECT_EQ(at(301, 150), kBlack);
  EXPECT_EQ(at(351, 151), kBlack);
  EXPECT_EQ(at(352, 152), kRed);
}

TEST_F(Drawing, DisabledGreysWithAWhiteCheckerboard) {
  std::vector<OBJECT> t = {
      box(-1, -1, -1, G_BOX, 100, 100, 40, 20, box_spec(0x00001171), LASTOB, DISABLED)};
  draw(t);
  int white = 0, black = 0;
  for (int y = 100; y < 120; ++y)
    for (int x = 100; x < 140; ++x) (at(x, y) == kWhite ? white : black)++;
  EXPECT_EQ(white, 400);
  EXPECT_EQ(black, 400);
  EXPECT_NE(at(100, 100), at(101, 100));
  EXPECT_NE(at(100, 100), at(100, 101));
}

// CHECKED shows the system font's character 8 in black, transparent, two
// pixels in from the inner rectangle's top left corner.
TEST_F(Drawing, CheckedShowsTheSystemFontsCharacterEight) {
  const struct {
    int thickness, glyph_x, glyph_y;
  } cases[] = {{0, 102, 100}, {2, 104, 102}, {-2, 102, 100}};
  for (const auto& c : cases) {
    // What the character looks like there, drawn straight through the VDI.
    paint(kRed);
    WORD h = gemrt::aes::vdi_handle();
    WORD cw, ch, bw, bh, ha, va;
    vswr_mode(h, 2);
    vst_font(h, 1);
    vst_height(h, 13, &cw, &ch, &bw, &bh);
    vst_effects(h, 0);
    vst_rotation(h, 0);
    vst_alignment(h, 0, 5, &ha, &va);
    vst_color(h, kBlack);
    v_gtext(h, WORD(c.glyph_x), WORD(c.glyph_y), "\x08");
    std::vector<int> expected;
    int ink = 0;
    for (int y = 90; y < 130; ++y)
      for (int x = 90; x < 150; ++x) {
        expected.push_back(at(x, y));
        ink += at(x, y) == kBlack;
      }
    ASSERT_GT(ink, 0) << "the system font has no character 8";

    // A hollow white box with a white (colour 0) border shows nothing else.
    paint(kRed);
    uint32_t spec = (uint32_t(uint8_t(c.thickness)) << 16) | 0x0000;
    std::vector<OBJECT> t = {
        box(-1, -1, -1, G_IBOX, 100, 100, 40, 20, box_spec(spec), LASTOB, CHECKED)};
    draw(t);
    std::vector<int> got;
    for (int y = 90; y < 130; ++y)
      for (int x = 90; x < 150; ++x) {
        int p = at(x, y);
        got.push_back(p == kWhite ? kRed : p);  // the white border is not the mark
      }
    EXPECT_EQ(got, expected) << "thickness " << c.thickness;
  }
}

TEST_F(Drawing, ImageSetsOnlyItsOneBitsInItsColour) {
  WORD bits[2] = {WORD(0x8001), 0x0000};
  BITBLK bb{bits, 2, 2, 0, 0, kBlack};
  std::vector<OBJECT> t = {box(-1, -1, -1, G_IMAGE, 200, 200, 16, 2, &bb, LASTOB)};
  draw(t);
  EXPECT_EQ(at(200, 200), kBlack);
  EXPECT_EQ(at(215, 200), kBlack);
  EXPECT_EQ(at(201, 200), kRed);
  EXPECT_EQ(at(214, 200), kRed);
  EXPECT_EQ(at(200, 201), kRed);
}

TEST_F(Drawing, HiddenTreesAreNotDrawn) {
  char label[] = "Hidden";
  std::vector<OBJECT> t = {
      box(-1, 1, 1, G_BOX, 100, 100, 100, 100, box_spec(0x00001100), HIDETREE),
      box(0, -1, -1, G_BUTTON, 10, 10, 50, 16, label, LASTOB)};
  draw(t);
  for (int y = 95; y < 205; y += 5)
    for (int x = 95; x < 205; x += 5) ASSERT_EQ(at(x, y), kRed);
}

TEST_F(Drawing, ADialogLargerThanTheDesktopKeepsItsTopLeftOnTheScreen) {
  std::vector<OBJECT> t = {box(-1, -1, -1, G_BOX, 0, 0, 900, 600, box_spec(0x00021171), LASTOB,
                               OUTLINED)};
  WORD x, y, w, h;
  form_center(t.data(), &x, &y, &w, &h);
  // The outline's 3 pixels at the screen's left edge and below the menu bar.
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 19);
  EXPECT_EQ(t[0].ob_x, 3);
  EXPECT_EQ(t[0].ob_y, 22);
}

TEST_F(Drawing, FormDialGivesBackTheAreaUnderTheDialog) {
  std::vector<OBJECT> t = {box(-1, -1, -1, G_BOX, 0, 0, 100, 60, box_spec(0x00021171), LASTOB,
                               OUTLINED)};
  WORD x, y, w, h;
  form_center(t.data(), &x, &y, &w, &h);
  // Centred in the work area below the menu bar, the outline included.
  EXPECT_EQ(t[0].ob_x, (640 - 100) / 2);
  EXPECT_EQ(t[0].ob_y, 19 + (461 - 60) / 2);
  EXPECT_EQ(x, t[0].ob_x - 3);
  EXPECT_EQ(y, t[0].ob_y - 3);
  EXPECT_EQ(w, 106);
  EXPECT_EQ(h, 66);
  // A pattern under the dialog that a plain redraw would not bring back.
  gemrt::Screen& s = gemrt::screen();
  for (int py = y - 10; py < y + h + 10; ++py)
    for (int px = x - 10; px < x + w + 10; ++px) s.at(px, py) = uint8_t((px * 7 + py * 3) % 16);
  std::vector<uint8_t> before(s.pixels(), s.pixels() + s.width() * s.height());
  form_dial(FMD_START, 0, 0, 0, 0, x, y, w, h);
  objc_draw(t.data(), 0, 8, x, y, w, h);
  EXPECT_EQ(at(t[0].ob_x + 50, t[0].ob_y + 30), kBlack);
  form_dial(FMD_FINISH, 0, 0, 0, 0, x, y, w, h);
  std::vector<uint8_t> after(s.pixels(), s.pixels() + s.width() * s.height());
  EXPECT_TRUE(before == after);
}

TEST_F(Drawing, TextsShowInsideOneLineBoxesWithInsideBorders) {
  char text[] = "MMMM";
  char empty[] = "";
  TEDINFO ted{text, empty, empty, IBM, 6, TE_CNTR, 0x1180, 0, 1, 5, 1};
  std::vector<OBJECT> t = {
      box(-1, 1, 2, G_IBOX, 0, 0, 640, 480),
      box(2, -1, -1, G_BOXTEXT, 100, 100, 80, 16, &ted),
      box(0, -1, -1, G_BOXCHAR, 200, 100, 16, 16, box_spec(0x4D011100), LASTOB)};
  draw(t);
  auto black_inside = [&](int x0, int x1) {
    int n = 0;
    for (int y = 101; y < 115; ++y)
      for (int x = x0; x <= x1; ++x) n += at(x, y) == kBlack;
    return n;
  };
  EXPECT_GT(black_inside(101, 178), 20);  // "MMMM" centred in the box
  EXPECT_GT(black_inside(201, 214), 5);   // the box's "M"
  EXPECT_EQ(at(100, 108), kBlack);        // the borders on the edges
  EXPECT_EQ(at(99, 108), kRed);
}

TEST_F(Drawing, ApplInitDrawsTheDesktop) {
  ASSERT_EQ(appl_init(), 0);
  EXPECT_EQ(at(300, 0), kWhite);   // the empty menu bar
  EXPECT_EQ(at(300, 17), kWhite);
  EXPECT_EQ(at(300, 18), kBlack);  // its bottom line
  const int grey = 8, dark_yellow = 13;
  int a = at(300, 19), b = at(301, 19);
  EXPECT_TRUE((a == grey && b == dark_yellow) || (a == dark_yellow && b == grey)) << a << " " << b;
  EXPECT_EQ(at(300, 20), b);
  EXPECT_EQ(at(639, 479) == grey || at(639, 479) == dark_yellow, true);
}

TEST_F(Drawing, SizesAndTheDesktopWorkArea) {
  WORD cw, ch, bw, bh;
  EXPECT_EQ(graf_handle(&cw, &ch, &bw, &bh), gemrt::vdi_physical_handle());
  EXPECT_EQ(cw, 8);
  EXPECT_EQ(ch, 16);
  EXPECT_EQ(bw, 10);
  EXPECT_EQ(bh, 19);
  WORD x, y, w, h;
  EXPECT_EQ(wind_get(0, WF_WORKXYWH, &x, &y, &w, &h), 1);
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 19);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 461);
}

TEST_F(Drawing, MouseStateIncludesEventsNotYetTaken) {
  gemrt::InputEvent press;
  press.kind = gemrt::InputEvent::ButtonDown;
  press.x = 123;
  press.y = 45;
  press.buttons = 1;
  gemrt::input_push(press);
  WORD x = 0, y = 0, buttons = 0, keys = -1;
  EXPECT_EQ(graf_mkstate(&x, &y, &buttons, &keys), 1);
  EXPECT_EQ(x, 123);
  EXPECT_EQ(y, 45);
  EXPECT_EQ(buttons, 1);
  EXPECT_EQ(keys, 0);
  gemrt::InputEvent taken;
  while (gemrt::input_poll(taken)) {
  }
}

TEST_F(Drawing, MouseFormsAndHiding) {
  gemrt::Screen& s = gemrt::screen();
  graf_mouse(BUSY_BEE, nullptr);
  EXPECT_EQ(s.mouse_form().hot_x, 8);
  EXPECT_EQ(s.mouse_form().mask[0], 0xFFFF);
  EXPECT_EQ(s.mouse_form().data[1], 0x7FFE);
  WORD user[37] = {3, 4, 1, 0, 1};
  for (int i = 0; i < 16; ++i) {
    user[5 + i] = WORD(0xF000 >> (i % 4));
    user[21 + i] = WORD(i);
  }
  graf_mouse(USER_DEF, user);
  EXPECT_EQ(s.mouse_form().hot_x, 3);
  EXPECT_EQ(s.mouse_form().hot_y, 4);
  EXPECT_EQ(s.mouse_form().mask[1], 0x7800);
  EXPECT_EQ(s.mouse_form().data[15], 15);
  graf_mouse(ARROW, nullptr);
  EXPECT_EQ(s.mouse_form().mask[0], 0xC000);
  EXPECT_TRUE(s.mouse_visible());
  graf_mouse(M_OFF, nullptr);
  graf_mouse(M_OFF, nullptr);
  graf_mouse(M_ON, nullptr);
  EXPECT_FALSE(s.mouse_visible());
  graf_mouse(M_ON, nullptr);
  EXPECT_TRUE(s.mouse_visible());
}

// The system font's cell follows the screen's lines: 8x8 below 350 lines,
// 8x14 from 350 (EGA), 8x16 from 400; the box is 2 wider and 3 higher, and
// resources and texts use the same cells.
TEST(ScreenLines, CharacterCellsBoxesAndTextFollowThem) {
  const struct {
    int lines, char_h;
  } cases[] = {{200, 8}, {350, 14}, {480, 16}};
  for (const auto& c : cases) {
    gemrt::RuntimeConfig config;
    config.height = c.lines;
    aes_test::Session session(config);
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_EQ(session.app_id(), 0);
    WORD cw = 0, ch = 0, bw = 0, bh = 0;
    graf_handle(&cw, &ch, &bw, &bh);
    EXPECT_EQ(cw, 8) << c.lines;
    EXPECT_EQ(ch, c.char_h) << c.lines;
    EXPECT_EQ(bw, 10) << c.lines;
    EXPECT_EQ(bh, c.char_h + 3) << c.lines;

    // y 2 cells, height 1 cell.
    OBJECT o = box(-1, -1, -1, G_STRING, 0, 0x0002, 1, 0x0001, nullptr, LASTOB);
    rsrc_obfix(&o, 0);
    EXPECT_EQ(o.ob_y, 2 * c.char_h) << c.lines;
    EXPECT_EQ(o.ob_height, c.char_h) << c.lines;

    // A "|" reaches further down than an 8x8 cell in the bigger fonts, and
    // stays inside its cell.
    gemrt::Screen& s = gemrt::screen();
    std::memset(s.pixels(), s.pixel_for_index(kWhite), size_t(s.width()) * size_t(s.height()));
    char bar[] = "|";
    std::vector<OBJECT> t = {box(-1, -1, -1, G_STRING, 100, 40, 8, c.char_h, bar, LASTOB)};
    objc_draw(t.data(), 0, 8, 0, 0, 640, WORD(c.lines));
    int top = -1, bottom = -1;
    for (int y = 30; y < 40 + c.char_h + 10; ++y)
      for (int x = 95; x < 115; ++x)
        if (s.at(x, y) == s.pixel_for_index(kBlack)) {
          if (top < 0) top = y;
          bottom = y;
        }
    ASSERT_GE(top, 40) << c.lines;
    EXPECT_LT(bottom, 40 + c.char_h) << c.lines;
    if (c.char_h > 8) {
      EXPECT_GE(bottom, 40 + 8) << c.lines;
    }
  }
}

// The later desktop's up arrow with a shaft in each cell: the 8x14 cell
// takes the 8x16 picture without its first and last row, the 8x8 cell has
// a shorter shaft; a classic tree keeps the font's triangle.
TEST(ScreenLines, LaterLookArrowFollowsTheCells) {
  const struct {
    int lines;
    std::vector<std::string> up;
  } cases[] = {
      {200, {"....#...", "...###..", "..#####.", ".#######", "...###..", "...###..", "...###..", "........"}},
      {350, std::vector<std::string>(kLaterUp.begin() + 1, kLaterUp.end() - 1)},
      {480, kLaterUp}};
  for (const auto& c : cases) {
    gemrt::RuntimeConfig config;
    config.height = c.lines;
    aes_test::Session session(config);
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_EQ(session.app_id(), 0);
    gemrt::Screen& s = gemrt::screen();
    const int rows = int(c.up.size());
    char arrow[] = "\x01";
    std::vector<OBJECT> t = {box(-1, -1, -1, G_STRING, 100, 40, 8, rows, arrow, LASTOB)};
    std::memset(s.pixels(), s.pixel_for_index(kWhite), size_t(s.width()) * size_t(s.height()));
    gemrt::aes::look_register(t.data(), t.size(), true);
    objc_draw(t.data(), 0, 8, 0, 0, 640, WORD(c.lines));
    gemrt::aes::look_forget(t.data());
    EXPECT_EQ(cell(100, 40, rows), c.up) << c.lines;
    std::memset(s.pixels(), s.pixel_for_index(kWhite), size_t(s.width()) * size_t(s.height()));
    objc_draw(t.data(), 0, 8, 0, 0, 640, WORD(c.lines));
    EXPECT_NE(cell(100, 40, rows), c.up) << c.lines;
  }
}

}  // namespace

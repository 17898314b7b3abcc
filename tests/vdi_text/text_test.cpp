// Text output through the VDI: the sizes vst_height and vst_point choose
// (the system font plain and doubled),
// alignment, rotation, effects, writing modes, clipping and justification.
// Expected positions come from the cell layout of the 8x16 system font: the
// cell is 8 wide and 16 high, and its reference lines lie on rows 0 (top),
// 2 (ascent), 5 (half), 13 (baseline), 15 (descent and bottom).
#include <iterator>
#include <tuple>

#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/raster/raster.h"
#include "tests/support/vdi_screen.h"

namespace {

using gemrt::raster_pixel_of;

class TextTest : public VdiScreen {
 protected:
  void mode(int m) { call(32, {}, {m}); }
  void align(int h, int v) { call(39, {}, {h, v}); }
  bool outline_faces() {
    VdiCall f = call(21, {}, {2});
    call(21, {}, {1});
    return f.intout[0] == 2;
  }
};

struct SizeCase {
  int asked;
  int char_width, char_height, cell_width, cell_height;
};

// The four sizes (tops 4, 6, 11, 13) and their doubles, every pixel 2x2
// (tops 8, 12, 22, 26).
TEST_F(TextTest, HeightPicksTheLargestSystemFontNotTallerThanAsked) {
  const SizeCase cases[] = {
      {13, 7, 13, 8, 16},   {14, 7, 13, 8, 16},   {21, 7, 13, 8, 16},   {11, 7, 11, 8, 14},
      {7, 7, 6, 8, 8},      {6, 7, 6, 8, 8},      {5, 5, 4, 6, 6},      {4, 5, 4, 6, 6},  // the small font
      {1, 5, 4, 6, 6},  // smaller than all: the smallest
      {8, 10, 8, 12, 12},   {10, 10, 8, 12, 12},                       // 6x6 doubled
      {12, 14, 12, 16, 16},                                            // 8x8 doubled
      {22, 14, 22, 16, 28}, {25, 14, 22, 16, 28},                      // 8x14 doubled
      {26, 14, 26, 16, 32}, {40, 14, 26, 16, 32},                      // 8x16 doubled
  };
  for (const SizeCase& c : cases) {
    VdiCall r = call(12, {0, c.asked}, {});
    EXPECT_EQ(r.contrl[2], 2) << c.asked;
    EXPECT_EQ(std::make_tuple(r.ptsout[0], r.ptsout[1], r.ptsout[2], r.ptsout[3]),
              std::make_tuple(c.char_width, c.char_height, c.cell_width, c.cell_height))
        << "vst_height " << c.asked;
  }
}

TEST_F(TextTest, PointPicksTheLargestSystemFontNotLargerThanAsked) {
  // The 6x6 font is 8 points, the 8x8 9 and the 8x16 10; doubled 16, 18, 20.
  const struct {
    int asked, selected, cell_width, cell_height;
  } cases[] = {{1, 8, 6, 6},    {8, 8, 6, 6},    {9, 9, 8, 8},    {10, 10, 8, 16},  {15, 10, 8, 16},
               {16, 16, 12, 12}, {17, 16, 12, 12}, {18, 18, 16, 16}, {19, 18, 16, 16}, {20, 20, 16, 32},
               {36, 20, 16, 32}};
  for (const auto& c : cases) {
    VdiCall r = call(107, {}, {c.asked});
    EXPECT_EQ(r.contrl[4], 1);
    EXPECT_EQ(r.contrl[2], 2);
    EXPECT_EQ(r.intout[0], c.selected) << "vst_point " << c.asked;
    EXPECT_EQ(std::make_tuple(r.ptsout[2], r.ptsout[3]), std::make_tuple(c.cell_width, c.cell_height))
        << "vst_point " << c.asked;
  }
}

// A doubled size draws each pixel of the plain glyph as a 2x2 block; the
// baseline is the lower row of the doubled baseline row, so plain row v
// below the baseline becomes rows 2v - 1 and 2v.
TEST_F(TextTest, DoubledGlyphsAreThePlainOnesScaledTwice) {
  mode(2);
  for (int top : {4, 6, 11, 13}) {
    clear();
    call(12, {0, top}, {});
    text(100, 100, "Ag@");
    const std::vector<uint8_t> plain = screen_copy();
    clear();
    call(12, {0, 2 * top}, {});
    text(300, 300, "Ag@");
    int plain_pixels = 0;
    for (int y = 50; y < 150; ++y)
      for (int x = 80; x < 200; ++x) {
        if (!plain[y * screen_width() + x]) continue;
        ++plain_pixels;
        const int dx = 300 + 2 * (x - 100), dy = 299 + 2 * (y - 100);
        EXPECT_TRUE(pixel(dx, dy) && pixel(dx + 1, dy) && pixel(dx, dy + 1) && pixel(dx + 1, dy + 1))
            << "top " << top << " pixel " << x << "," << y;
      }
    ASSERT_GT(plain_pixels, 0);
    EXPECT_EQ(ink_count(), 4 * plain_pixels) << "top " << top;
  }
}

// The 8x16 font doubled: 16x32 cells, the baseline on row 27, the reference
// lines twice as far from it (top 26, ascent 22, half 16, descent and
// bottom 4), effects at twice the size.
TEST_F(TextTest, DoubledSizeAlignsAndTakesEffectsAtItsSize) {
  VdiCall r = call(12, {0, 26}, {});
  ASSERT_EQ(r.ptsout[3], 32);
  const VdiCall q = call(38, {}, {});
  EXPECT_EQ(std::vector<int>(q.ptsout, q.ptsout + 4), (std::vector<int>{14, 26, 16, 32}));
  VdiCall e = call(116, {}, chars("AB"));
  EXPECT_EQ(std::vector<int>(e.ptsout, e.ptsout + 8), (std::vector<int>{0, 0, 32, 0, 32, 32, 0, 32}));
  EXPECT_EQ(call(117, {}, {'A'}).ptsout[0], 16);
  mode(4);
  const int top_of[6] = {100 - 27, 100 - 11, 100 - 5, 100 - 31, 100 - 31, 100 - 1};
  for (int v = 0; v < 6; ++v) {
    clear();
    align(1, v);
    text(100, 100, "AB");
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_box(x0, y0, x1, y1));
    EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(84, top_of[v], 115, top_of[v] + 31)) << "v " << v;
  }
  align(0, 0);
  const EffectBox cases[] = {
      {4, 98, 73, 98 + 32 + 16 - 1, 104},  // skew: 16 px of slant, 2 of them below the baseline row
      {16, 99, 72, 132, 105},              // outline: one pixel on every side
  };
  expect_effect_boxes(cases);
  // Underline: the two bottom rows of the cell.
  clear();
  mode(2);
  call(106, {}, {8});
  text(100, 100, "AB");
  for (int x = 100; x < 132; ++x) EXPECT_TRUE(pixel(x, 103) && pixel(x, 104)) << x;
  EXPECT_FALSE(pixel(100, 102) && pixel(131, 102));
  // Bold: every glyph row smeared two pixels right, the cells kept.
  clear();
  call(106, {}, {0});
  text(100, 100, "l");
  const std::vector<uint8_t> plain = screen_copy();
  clear();
  call(106, {}, {1});
  text(100, 100, "l");
  for (int y = 73; y < 105; ++y)
    for (int x = 100; x < 114; ++x)
      if (plain[y * screen_width() + x]) {
        EXPECT_TRUE(pixel(x, y) && pixel(x + 1, y) && pixel(x + 2, y)) << x << "," << y;
      }
  EXPECT_EQ(call(116, {}, chars("AB")).ptsout[2], 32);
}

TEST_F(TextTest, AttributesAfterOpenAreTheStandardSystemFont) {
  VdiCall q = call(38, {}, {});
  EXPECT_EQ(q.contrl[4], 6);
  EXPECT_EQ(q.contrl[2], 2);
  // font 1, colour 1, no rotation, left baseline, replace mode
  EXPECT_EQ(std::vector<int>(q.intout, q.intout + 6), (std::vector<int>{1, 1, 0, 0, 0, 1}));
  EXPECT_EQ(std::vector<int>(q.ptsout, q.ptsout + 4), (std::vector<int>{7, 13, 8, 16}));
}

TEST_F(TextTest, AttributeCallsReturnWhatTheySelected) {
  VdiCall a = call(39, {}, {2, 5});
  EXPECT_EQ(a.contrl[4], 2);
  EXPECT_EQ(a.intout[0], 2);
  EXPECT_EQ(a.intout[1], 5);
  a = call(39, {}, {3, 6});  // out of range: left and baseline
  EXPECT_EQ(a.intout[0], 0);
  EXPECT_EQ(a.intout[1], 0);
  EXPECT_EQ(call(106, {}, {0x3F}).intout[0], 0x1F);  // no shadow
  EXPECT_EQ(call(22, {}, {5}).intout[0], 5);
  EXPECT_EQ(call(22, {}, {99}).intout[0], 1);
  // Faces the workstation does not have give the system face.
  for (int id : {0, -4, 18, 99, 32767}) {
    EXPECT_EQ(call(21, {}, {id}).intout[0], 1) << id;
    EXPECT_EQ(call(38, {}, {}).intout[0], 1) << id;
  }
  if (outline_faces()) {
    for (int id = 2; id <= 17; ++id) {
      EXPECT_EQ(call(21, {}, {id}).intout[0], id);
      EXPECT_EQ(call(38, {}, {}).intout[0], id);
    }
    EXPECT_EQ(call(119, {}, {0}).intout[0], 16);
  }
  call(21, {}, {1});
  const int angles[][2] = {{0, 0}, {900, 900}, {850, 900}, {1349, 900}, {1350, 1800},
                           {2700, 2700}, {3500, 0}, {3600, 0}, {-900, 2700}};
  for (const auto& a2 : angles) EXPECT_EQ(call(13, {}, {a2[0]}).intout[0], a2[1]) << a2[0];
}

// In reverse transparent mode the cell around the glyphs is painted, so
// the painted box is the string's box.
TEST_F(TextTest, AlignmentPutsTheReferencePointOnTheChosenLine) {
  mode(4);
  const int left_of[3] = {100, 92, 84};  // "AB" is 16 wide
  const int top_of[6] = {100 - 13, 100 - 5, 100 - 2, 100 - 15, 100 - 15, 100};
  for (int h = 0; h < 3; ++h)
    for (int v = 0; v < 6; ++v) {
      clear();
      align(h, v);
      text(100, 100, "AB");
      int x0, y0, x1, y1;
      ASSERT_TRUE(ink_box(x0, y0, x1, y1));
      EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(left_of[h], top_of[v], left_of[h] + 15, top_of[v] + 15))
          << "alignment " << h << ", " << v;
    }
}

// Every glyph pixel of an unrotated string lands where the quarter turn
// about the reference point takes it.
TEST_F(TextTest, RotationTurnsTheStringAboutItsReferencePoint) {
  for (int height : {13, 26}) {
  SCOPED_TRACE(height);
  clear();
  call(13, {}, {0});
  call(12, {0, height}, {});
  mode(2);
  text(100, 100, "Ag");
  std::vector<std::pair<int, int>> plain;
  for (int y = 0; y < screen_height(); ++y)
    for (int x = 0; x < screen_width(); ++x)
      if (pixel(x, y)) plain.emplace_back(x - 100, y - 100);
  ASSERT_FALSE(plain.empty());
  struct Turn {
    int angle;
    int (*x)(int du, int dv);
    int (*y)(int du, int dv);
  };
  const Turn turns[] = {
      {900, [](int, int dv) { return dv; }, [](int du, int) { return -du; }},
      {1800, [](int du, int) { return -du; }, [](int, int dv) { return -dv; }},
      {2700, [](int, int dv) { return -dv; }, [](int du, int) { return du; }},
  };
  for (const Turn& t : turns) {
    clear();
    call(13, {}, {t.angle});
    text(300, 300, "Ag");
    EXPECT_EQ(ink_count(), static_cast<int>(plain.size())) << t.angle;
    for (auto [du, dv] : plain) {
      const int x = 300 + t.x(du, dv), y = 300 + t.y(du, dv);
      if (!pixel(x, y)) {
        ADD_FAILURE() << "angle " << t.angle << ": pixel " << du << "," << dv << " not at " << x << "," << y;
        break;
      }
    }
  }
  }
}

TEST_F(TextTest, WritingModesTreatGlyphAndCellAsTheGuideSays) {
  // The glyph pixels of "W" at (50, 50), from a transparent draw.
  mode(2);
  text(50, 50, "W");
  const std::vector<uint8_t> glyph = screen_copy();
  int glyph_pixels = ink_count();
  ASSERT_GT(glyph_pixels, 0);
  const uint8_t ground = raster_pixel_of(2), ink = raster_pixel_of(1), paper = raster_pixel_of(0);
  const int cell = 8 * 16;
  const struct {
    int mode;
    int ink, paper, ground, inverted;
  } cases[] = {
      {1, glyph_pixels, cell - glyph_pixels, 0, 0},
      {2, glyph_pixels, 0, cell - glyph_pixels, 0},
      {3, 0, 0, cell - glyph_pixels, glyph_pixels},
      {4, cell - glyph_pixels, 0, glyph_pixels, 0},
  };
  const uint8_t inverted = static_cast<uint8_t>(ground ^ gemrt::raster_all_planes());
  for (const auto& c : cases) {
    fill_screen(ground);
    mode(c.mode);
    text(50, 50, "W");
    int n_ink = 0, n_paper = 0, n_ground = 0, n_inverted = 0, outside = 0;
    for (int y = 50 - 13; y < 50 + 3; ++y)
      for (int x = 50; x < 58; ++x) {
        const uint8_t p = pixel(x, y);
        n_ink += p == ink;
        n_paper += p == paper;
        n_ground += p == ground;
        n_inverted += p == inverted;
        if (glyph[y * screen_width() + x] && c.mode == 1) {
          EXPECT_EQ(p, ink);
        }
      }
    for (int y = 0; y < screen_height(); ++y)
      for (int x = 0; x < screen_width(); ++x)
        if ((x < 50 || x >= 58 || y < 37 || y >= 53) && pixel(x, y) != ground) ++outside;
    EXPECT_EQ(std::make_tuple(n_ink, n_paper, n_ground, n_inverted, outside),
              std::make_tuple(c.ink, c.paper, c.ground, c.inverted, 0))
        << "mode " << c.mode;
  }
}

TEST_F(TextTest, XorTwiceRestoresTheBackground) {
  // A background with something on it: opaque text in colour 3.
  call(22, {}, {3});
  for (int y = 20; y < 200; y += 16) text(0, y, "XOR background ############ 0123456789");
  const std::vector<uint8_t> before = screen_copy();
  call(22, {}, {1});
  mode(3);
  std::vector<int> fonts = {1};
  if (outline_faces()) fonts.push_back(2);
  for (int font : fonts) {
    call(21, {}, {font});
    for (int effects : {0, 1 | 4 | 8, 16}) {
      call(106, {}, {effects});
      text(30, 100, "Twice is nothing");
      EXPECT_NE(screen_copy(), before) << "font " << font << " effects " << effects;
      text(30, 100, "Twice is nothing");
      EXPECT_EQ(screen_copy(), before) << "font " << font << " effects " << effects;
    }
  }
}

TEST_F(TextTest, ClippingKeepsTextInsideTheRectangle) {
  mode(4);
  call(129, {104, 90, 111, 95}, {1});
  for (int height : {13, 26}) {
    clear();
    call(12, {0, height}, {});
    text(100, 100, "  ");  // reverse transparent: whole cells painted
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_box(x0, y0, x1, y1));
    EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(104, 90, 111, 95)) << height;
  }
}

TEST_F(TextTest, EffectsChangeTheStringBox) {
  mode(4);
  const EffectBox cases[] = {
      {0, 100, 87, 115, 102},
      {4, 99, 87, 99 + 16 + 8 - 1, 102},  // skew: 8 px of slant, baseline row kept in place
      {16, 99, 86, 116, 103},             // outline: one more pixel on every side
  };
  expect_effect_boxes(cases);
  // Underline: the bottom row of the cell, all along the string.
  clear();
  mode(2);
  call(106, {}, {8});
  text(100, 100, "AB");
  for (int x = 100; x < 116; ++x) EXPECT_TRUE(pixel(x, 102)) << x;
  // Bold: every glyph row smeared one pixel right.
  clear();
  call(106, {}, {0});
  text(100, 100, "l");
  const std::vector<uint8_t> plain = screen_copy();
  clear();
  call(106, {}, {1});
  text(100, 100, "l");
  for (int y = 87; y < 103; ++y)
    for (int x = 100; x < 107; ++x)
      if (plain[y * screen_width() + x]) {
        EXPECT_TRUE(pixel(x, y) && pixel(x + 1, y)) << x << "," << y;
      }
}

TEST_F(TextTest, ExtentAndWidthInquiries) {
  VdiCall e = call(116, {}, chars("ABC"));
  EXPECT_EQ(e.contrl[2], 4);
  EXPECT_EQ(std::vector<int>(e.ptsout, e.ptsout + 8), (std::vector<int>{0, 0, 24, 0, 24, 16, 0, 16}));
  call(13, {}, {900});
  e = call(116, {}, chars("ABC"));
  EXPECT_EQ(std::vector<int>(e.ptsout, e.ptsout + 8), (std::vector<int>{16, 0, 16, 24, 0, 24, 0, 0}));
  VdiCall w = call(117, {}, {'A'});
  EXPECT_EQ(w.contrl[2], 3);
  EXPECT_EQ(w.intout[0], 'A');
  EXPECT_EQ(w.ptsout[0], 8);
  EXPECT_EQ(call(117, {}, {300}).intout[0], -1);
}

// GEM's small font: 6x6 cells, capitals on rows 0 to 4 with the baseline on
// row 4, so "A" at baseline 100 covers rows 96 to 100 and columns 100 to 104.
TEST_F(TextTest, SmallFontHasSixBySixCells) {
  call(12, {0, 4}, {});
  mode(2);
  text(100, 100, "A");
  int x0, y0, x1, y1;
  ASSERT_TRUE(ink_box(x0, y0, x1, y1));
  EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(100, 96, 104, 100));
  // The A as drawn: a rounded top (.###.) and a crossbar on its middle row.
  for (int x = 100; x <= 104; ++x) {
    EXPECT_EQ(pixel(x, 96) != 0, x != 100 && x != 104) << x;
    EXPECT_TRUE(pixel(x, 98)) << x;
  }
  // Replace mode paints the whole cells; the underline is the row under the
  // baseline; the extent and widths are the 6-pixel cells.
  clear();
  mode(4);
  text(100, 100, "AB");
  ASSERT_TRUE(ink_box(x0, y0, x1, y1));
  EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(100, 96, 111, 101));
  clear();
  mode(2);
  call(106, {}, {8});
  text(100, 100, "AB");
  for (int x = 100; x < 112; ++x) EXPECT_TRUE(pixel(x, 101)) << x;
  call(106, {}, {0});
  VdiCall e = call(116, {}, chars("AB"));
  EXPECT_EQ(std::vector<int>(e.ptsout, e.ptsout + 8), (std::vector<int>{0, 0, 12, 0, 12, 6, 0, 6}));
  EXPECT_EQ(call(117, {}, {'A'}).ptsout[0], 6);
}

TEST_F(TextTest, JustifiedTextTakesTheAskedLength) {
  mode(4);
  const struct {
    const char* text;
    int length, word, character, width;
  } cases[] = {
      {"A B", 100, 1, 0, 100},  // all into the one space
      {"ABCD", 40, 0, 1, 40},   // 8 over three gaps
      {"A B", 60, 1, 1, 60},    // 36 over the two gaps: the space gets as much as A
      {"ABCD", 20, 0, 1, 20},   // squeezed
      {"A B", 16, 1, 1, 16},    // the space gives 4 (half of itself), the gaps the rest
      {"A B", 10, 1, 0, 20},    // the space gives half of itself, no more
      {"A B", 12, 1, 1, 12},    // the space gives 4, A the other 8
      {"AB", 100, 1, 0, 16},    // no space to stretch
      {"A B", 100, 0, 0, 24},   // nothing allowed
  };
  for (const auto& c : cases) {
    clear();
    std::vector<int> ints = {c.word, c.character};
    for (int ch : chars(c.text)) ints.push_back(ch);
    call(11, {100, 100, c.length, 0}, ints, 10);
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_box(x0, y0, x1, y1)) << c.text;
    EXPECT_EQ(x0, 100) << c.text << " " << c.length;
    EXPECT_EQ(x1 - x0 + 1, c.width) << c.text << " " << c.length;
  }
}

TEST_F(TextTest, BoldJustifiedTextLandsOnItsLength) {
  if (!outline_faces()) GTEST_SKIP() << "no outline faces on this machine (fonts-liberation2)";
  // The bold smear widens every advance of a proportional face: justifying
  // counts it, so the line ends where it was asked to (it ran about 5 % over
  // when the smear came on top of the justified spacing).
  mode(4);
  call(21, {}, {2});
  call(107, {}, {14});
  for (int effects : {0, 1}) {
    SCOPED_TRACE(effects);
    call(106, {}, {effects});
    for (int length : {300, 500}) {
      clear();
      std::vector<int> ints = {1, 1};
      for (int ch : chars("Portrait Pictures, International Easels")) ints.push_back(ch);
      call(11, {10, 100, length, 0}, ints, 10);
      int x0, y0, x1, y1;
      ASSERT_TRUE(ink_box(x0, y0, x1, y1));
      EXPECT_EQ(x0, 10);
      EXPECT_EQ(x1 - x0 + 1, length);
    }
  }
  call(106, {}, {0});
  call(21, {}, {1});
}

// Squeezed text keeps its words apart: each space gives at most half of
// itself (4 of the 8x16 font's 8 pixels), the rest comes from the gaps after
// the other characters, and the length is met while that is possible.
TEST(Justification, SqueezedWordsStayApart) {
  gemrt::Workstation ws;
  ws.max_x = 639;
  ws.max_y = 479;
  const gemrt::TextFont font = gemrt::TextFont::system_by_height(ws, 13);
  const std::string text = "Changes to GEM Widget for V2.0";  // 30 cells, 240 pixels
  const std::vector<uint8_t> chars(text.begin(), text.end());
  const struct {
    int length;
    bool word, character;
    int width;  // what the string takes
  } cases[] = {
      {216, true, true, 216},   // 5 spaces give 4 each, the other 24 gaps 4 more in all
      {216, true, false, 220},  // words only: 5 spaces of 4 pixels, 20 short
      {216, false, true, 216},  // characters only: the spaces keep their width
      {100, true, true, 100},   // a hard squeeze: the letters close up, the spaces stay 4 wide
      {10, true, true, 28},     // past all: letters on one another, words 4 apart, the last cell whole
      {298, true, true, 298},   // stretched: 58 over all 29 gaps, 2 each
      {298, true, false, 298},  // words only: 58 over the 5 spaces
  };
  for (const auto& c : cases) {
    const std::vector<int> extra = gemrt::justify_spacing(font, chars, c.length, c.word, c.character);
    int width = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
      const int advance = 8 + extra[i];
      width += advance;
      if (chars[i] == ' ') {
        EXPECT_GE(advance, c.character && !c.word ? 8 : 4) << c.length << " at " << i;
      } else {
        EXPECT_GE(advance, 0) << c.length << " at " << i;
      }
    }
    EXPECT_EQ(width, c.width) << c.length << " word " << c.word << " character " << c.character;
  }
  // Stretched with both allowed, the letters are spaced as much as the words.
  const std::vector<int> wide = gemrt::justify_spacing(font, chars, 298, true, true);
  EXPECT_EQ(wide[0], 2);  // after "C"
  EXPECT_EQ(wide[7], 2);  // the first space
}

TEST_F(TextTest, OutlineFacesComeInGemsScreenSizes) {
  if (!outline_faces()) GTEST_SKIP() << "no outline faces on this machine (fonts-liberation2)";
  for (int font : {2, 14}) {
    SCOPED_TRACE(font);
    EXPECT_EQ(call(21, {}, {font}).intout[0], font);
    // By points: the largest of 8, 10, 12, 14, 18, 24, 28, 36, 48, 72 not
    // above the request (the smallest below 8), reported back.
    const int points[][2] = {{7, 8}, {8, 8}, {9, 8}, {11, 10}, {13, 12}, {14, 14}, {20, 18}, {30, 28}, {100, 72}};
    for (const auto& c : points) EXPECT_EQ(call(107, {}, {c[0]}).intout[0], c[1]) << c[0];
    // A size of k points is k points to the em: the 18-point size is
    // floor(18 * 25400 / 72 / pixel height) pixels to the em, its top above
    // that em's ascender row.
    VdiCall p18 = call(107, {}, {18});
    const int top18 = p18.ptsout[1];
    const int em18 = static_cast<int>(18 * 25400.0 / 72 / pixel_height_um_);
    EXPECT_LT(top18, em18);
    EXPECT_GT(top18, em18 * 3 / 4);
    // By height: the largest size whose top is not above the request.
    EXPECT_EQ(call(12, {0, top18}, {}).ptsout[1], top18);
    EXPECT_LT(call(12, {0, top18 - 1}, {}).ptsout[1], top18 - 1);
    EXPECT_EQ(call(12, {0, top18 + 1}, {}).ptsout[1], top18);
    EXPECT_EQ(call(107, {}, {18}).ptsout[1], top18);
    // The cell has `top` rows above the baseline row and the capital stands
    // on the baseline row.
    const int cell = call(12, {0, top18}, {}).ptsout[3];
    clear();
    mode(4);
    text(100, 100, "H");
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_box(x0, y0, x1, y1));
    EXPECT_EQ(y0, 100 - top18);
    EXPECT_EQ(y1 - y0 + 1, cell);
    clear();
    mode(2);
    text(100, 100, "H");
    ASSERT_TRUE(ink_box(x0, y0, x1, y1));
    EXPECT_EQ(y1, 100);
  }
}

TEST_F(TextTest, NormalisedCoordinatesTakeAndReturnSizesInTheirUnits) {
  VdiCall open;
  open.contrl[0] = 100;
  open.contrl[3] = 11;
  open.contrl[6] = gemrt::vdi_physical_handle();
  for (int i = 0; i < 10; ++i) open.intin[i] = 1;
  open.intin[10] = 0;
  run(open);
  const WORD ndc = open.contrl[6];
  ASSERT_GT(ndc, 0);
  VdiCall c;
  c.contrl[0] = 12;
  c.contrl[1] = 1;
  c.contrl[6] = ndc;
  c.ptsin[1] = 889;  // 13 of the 479 pixel rows
  run(c);
  // 8x16: 7, 13, 8, 16 pixels in units of 32767 / 639 across, 32767 / 479 down.
  EXPECT_EQ(std::vector<int>(c.ptsout, c.ptsout + 4), (std::vector<int>{359, 889, 410, 1095}));
  VdiCall close;
  close.contrl[0] = 101;
  close.contrl[6] = ndc;
  run(close);
}

TEST_F(TextTest, HugeHeightsAndLongStringsStayBounded) {
  std::vector<int> fonts = {1};
  if (outline_faces()) fonts.push_back(2);
  const std::string long_text(200, 'W');
  for (int font : fonts) {
    call(21, {}, {font});
    VdiCall r = call(12, {0, 32767}, {});
    EXPECT_GT(r.ptsout[3], 0) << font;
    clear();
    call(106, {}, {0x1F});
    text(-30000, 240, long_text);
    text(0, 240, "W");
    EXPECT_GT(ink_count(), 0) << font;
  }
}

// Only the columns of a string that the clip rectangle lets through are
// made: whatever part of the string a clip rectangle shows is drawn exactly
// as in the whole string, for every rotation and effect, also justified.
TEST_F(TextTest, AClippedStringShowsExactlyItsPartOfTheWholeOne) {
  std::vector<int> fonts = {1};
  if (outline_faces()) fonts.push_back(2);
  const struct {
    int angle, x, y;
  } placements[] = {{0, 20, 200}, {900, 300, 460}, {1800, 620, 300}, {2700, 340, 20}};
  const int clips[][4] = {{0, 0, 639, 479}, {97, 0, 250, 479}, {0, 150, 639, 330}, {333, 333, 340, 340}};
  const std::vector<int> chars_of_text = chars("Wide Words gw!");
  for (int font : fonts) {
    for (int effects : {0, 0x1F, 1 | 4, 2 | 16, 8 | 2}) {
      for (const auto& p : placements) {
        for (bool justified : {false, true}) {
          SCOPED_TRACE("font " + std::to_string(font) + " effects " + std::to_string(effects) + " angle " +
                       std::to_string(p.angle) + (justified ? " justified" : ""));
          call(21, {}, {font});
          call(12, {0, font == 1 ? 13 : 40}, {});
          call(106, {}, {effects});
          call(13, {}, {p.angle});
          const auto draw = [&] {
            if (justified) {
              std::vector<int> ints = {1, 1};
              ints.insert(ints.end(), chars_of_text.begin(), chars_of_text.end());
              call(11, {p.x, p.y, 420, 0}, ints, 10);
            } else {
              text(p.x, p.y, "Wide Words gw!");
            }
          };
          call(129, {}, {0});
          clear();
          draw();
          const std::vector<uint8_t> whole(gemrt::screen().pixels(), gemrt::screen().pixels() + 640 * 480);
          ASSERT_GT(ink_count(), 0);
          for (const auto& c : clips) {
            call(129, {c[0], c[1], c[2], c[3]}, {1});
            clear();
            draw();
            int wrong = 0;
            for (int y = 0; y < 480; ++y)
              for (int x = 0; x < 640; ++x) {
                const bool inside = x >= c[0] && x <= c[2] && y >= c[1] && y <= c[3];
                const uint8_t expected = inside ? whole[size_t(y) * 640 + x] : uint8_t{0};
                wrong += pixel(x, y) != expected;
              }
            EXPECT_EQ(wrong, 0) << "clip " << c[0] << "," << c[1] << "," << c[2] << "," << c[3];
          }
        }
      }
    }
  }
  call(129, {}, {0});
  call(13, {}, {0});
  call(106, {}, {0});
}

// Smaller screens get the system font of their cell size as standard.
class EgaTextTest : public VdiScreen {
 protected:
  EgaTextTest() { config_.height = 350; }
};
class CgaTextTest : public VdiScreen {
 protected:
  CgaTextTest() { config_.height = 200; }
};

TEST_F(EgaTextTest, StandardFontIsThe8x14) {
  VdiCall q = call(38, {}, {});
  EXPECT_EQ(std::vector<int>(q.ptsout, q.ptsout + 4), (std::vector<int>{7, 11, 8, 14}));
  // The 8x14 is the 10-point size here; the 8x8 stays 9 points.
  const int points[][3] = {{10, 10, 14}, {15, 10, 14}, {9, 9, 8}, {20, 20, 28}};
  for (const auto& c : points) {
    VdiCall p = call(107, {}, {c[0]});
    EXPECT_EQ(p.intout[0], c[1]) << c[0];
    EXPECT_EQ(p.ptsout[3], c[2]) << c[0];
  }
}

TEST_F(CgaTextTest, StandardFontIsThe8x8) {
  VdiCall q = call(38, {}, {});
  EXPECT_EQ(std::vector<int>(q.ptsout, q.ptsout + 4), (std::vector<int>{7, 6, 8, 8}));
}

// Every face and effect, sizes, rotations and justification on one screen,
// written into the build folder to be looked at: each piece must draw.
TEST_F(TextTest, SampleSnapshot) {
  int ink = ink_count();
  const auto drew = [&](const std::string& what) {
    const int now = ink_count();
    EXPECT_GT(now, ink) << what << " drew nothing";
    ink = now;
  };
  int y = 20;
  for (int font : {1, 2, 14}) {
    call(21, {}, {font});
    for (int eff : {0, 1, 2, 4, 8, 16}) {
      call(106, {}, {eff});
      text(10, y, "The quick brown fox 0123 AEgjpy");
      drew("font " + std::to_string(font) + " effects " + std::to_string(eff));
      y += 20;
    }
  }
  call(106, {}, {0});
  call(12, {0, 30}, {});
  call(21, {}, {14});
  text(300, 440, "Serif 30");
  drew("Serif 30");
  call(21, {}, {2});
  text(300, 400, "Sans 30");
  drew("Sans 30");
  call(12, {0, 13}, {});
  call(21, {}, {1});
  call(13, {}, {900});
  text(600, 400, "Rotated 900");
  drew("Rotated 900");
  call(13, {}, {2700});
  text(620, 100, "Rotated 2700");
  drew("Rotated 2700");
  call(13, {}, {1800});
  text(630, 470, "Rotated 1800");
  drew("Rotated 1800");
  call(21, {}, {2});
  call(12, {0, 16}, {});
  call(13, {}, {900});
  text(560, 460, "Sans rotated 900");
  drew("Sans rotated 900");
  call(13, {}, {0});
  call(22, {}, {2});
  std::vector<int> ints = {1, 1};
  for (int ch : chars("Justified to 300 pixels")) ints.push_back(ch);
  call(11, {300, 470, 300, 0}, ints, 10);
  drew("justified text");
  EXPECT_TRUE(snapshot("vdi_text_sample.png"));
}

}  // namespace

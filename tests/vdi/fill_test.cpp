// Filled areas through the published bindings, on a headless screen:
// patterns and hatches, their anchoring, the even-odd rule and the contour
// fill, pixels worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

// Every pattern and hatch, word by word, on a 16x16 box at the origin
// (patterns are anchored to the screen, so row y uses pattern row y).
TEST_F(VdiScreen, EveryPatternAndHatchBitmap) {
  struct Case {
    int interior, style;
    std::vector<uint16_t> rows;  // repeated down the 16 rows
  } cases[] = {
      {2, 1, {0x0000, 0x4444, 0x0000, 0x1111}},
      {2, 2, {0x0000, 0x5555, 0x0000, 0x5555}},
      {2, 3, {0x8888, 0x5555, 0x2222, 0x5555}},
      {2, 4, {0xAAAA, 0x5555, 0xAAAA, 0x5555}},
      {2, 5, {0xAAAA, 0xDDDD, 0xAAAA, 0x7777}},
      {2, 6, {0xAAAA, 0xFFFF, 0xAAAA, 0xFFFF}},
      {2, 7, {0xEEEE, 0xFFFF, 0xBBBB, 0xFFFF}},
      {2, 8, {0xFFFF}},
      {2, 9, {0xFFFF, 0x8080, 0x8080, 0x8080, 0xFFFF, 0x0808, 0x0808, 0x0808}},
      {2, 10, {0x2020, 0x4040, 0x8080, 0x4141, 0x2222, 0x1414, 0x0808, 0x1010}},
      {2, 11, {0x0000, 0x0000, 0x1010, 0x2828, 0x0000, 0x0000, 0x0101, 0x8282}},
      {2, 12, {0x0202, 0x0202, 0xAAAA, 0x5050, 0x2020, 0x2020, 0xAAAA, 0x0505}},
      {2, 13, {0x4040, 0x8080, 0x0000, 0x0808, 0x0404, 0x0202, 0x0000, 0x2020}},
      {2, 14, {0x6606, 0xC6C6, 0xD8D8, 0x1818, 0x8181, 0x8DB1, 0x0C33, 0x6000}},
      {2, 15, {0x0000, 0x0000, 0x0400, 0x0000, 0x0010, 0x0000, 0x8000, 0x0000}},
      {2, 16, {0xF8F8, 0x6C6C, 0xC6C6, 0x8F8F, 0x1F1F, 0x3636, 0x6363, 0xF1F1}},
      {2, 17, {0xAAAA, 0x0000, 0x8888, 0x1414, 0x2222, 0x4141, 0x8888, 0x0000}},
      {2, 18, {0x0808, 0x0000, 0xAAAA, 0x0000, 0x0808, 0x0000, 0x8888, 0x0000}},
      {2, 19, {0x7777, 0x9898, 0xF8F8, 0xF8F8, 0x7777, 0x8989, 0x8F8F, 0x8F8F}},
      {2, 20, {0x8080, 0x8080, 0x4141, 0x3E3E, 0x0808, 0x0808, 0x1414, 0xE3E3}},
      {2, 21, {0x8181, 0x4242, 0x2424, 0x1818, 0x0606, 0x0101, 0x8080, 0x8080}},
      {2, 22, {0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F}},
      {2, 23, {0x0808, 0x1C1C, 0x3E3E, 0x7F7F, 0xFFFF, 0x7F7F, 0x3E3E, 0x1C1C}},
      {2, 24, {0x1111, 0x2222, 0x4444, 0xFFFF, 0x8888, 0x4444, 0x2222, 0xFFFF}},
      {3, 1, {0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080}},
      {3, 2, {0x6060, 0xC0C0, 0x8181, 0x0303, 0x0606, 0x0C0C, 0x1818, 0x3030}},
      {3, 3, {0x4242, 0x8181, 0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424}},
      {3, 4, {0x8080}},
      {3, 5, {0xFFFF, 0, 0, 0, 0, 0, 0, 0}},
      {3, 6, {0xFFFF, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080}},
      {3, 7, {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200,
              0x0400, 0x0800, 0x1000, 0x2000, 0x4000, 0x8000}},
      {3, 8, {0x8003, 0x0007, 0x000E, 0x001C, 0x0038, 0x0070, 0x00E0, 0x01C0, 0x0380, 0x0700,
              0x0E00, 0x1C00, 0x3800, 0x7000, 0xE000, 0xC001}},
      {3, 9, {0x8001, 0x4002, 0x2004, 0x1008, 0x0810, 0x0420, 0x0240, 0x0180, 0x0180, 0x0240,
              0x0420, 0x0810, 0x1008, 0x2004, 0x4002, 0x8001}},
      {3, 10, {0x8000}},
      {3, 11, {0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      // A 16-pixel grid (m_drawplus_menu_Pattern), not hatch 6's 8 pixels.
      {3, 12, {0xFFFF, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
               0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000}},
      {1, 1, {0xFFFF}},
      {0, 1, {0x0000}},
  };
  vsf_color(handle, kBlack);
  vsf_perimeter(handle, 0);
  for (const Case& c : cases) {
    vsf_interior(handle, static_cast<WORD>(c.interior));
    vsf_style(handle, static_cast<WORD>(c.style));
    box(0, 0, 15, 15);
    for (int y = 0; y < 16; ++y) {
      uint16_t got = 0;
      for (int x = 0; x < 16; ++x)
        if (at(x, y) == kBlack) got |= static_cast<uint16_t>(0x8000 >> x);
      EXPECT_EQ(got, c.rows[y % c.rows.size()])
          << "interior " << c.interior << " style " << c.style << " row " << y;
    }
  }
}

TEST_F(VdiScreen, PatternAndHatchFillsAreAnchoredToTheScreen) {
  vsf_color(handle, kBlack);
  vsf_interior(handle, 2);
  vsf_style(handle, 4);  // 50 %: AAAA / 5555
  box(3, 1, 10, 2);
  EXPECT_EQ(row(0, 11, 1), "...#.#.#.#..");  // row 1 of the pattern: 5555
  EXPECT_EQ(row(0, 11, 2), "....#.#.#.#.");  // row 2: AAAA
  vsf_interior(handle, 3);
  vsf_style(handle, 5);  // a horizontal line every 8 rows
  box(0, 20, 3, 40);
  for (int y = 20; y <= 40; ++y) EXPECT_EQ(at(1, y), y % 8 == 0 ? kBlack : kWhite) << y;
  // The user pattern.
  WORD pattern[16];
  for (int i = 0; i < 16; ++i) pattern[i] = static_cast<WORD>(i == 0 ? 0xF000 : 0);
  vsf_udpat(handle, pattern, 1);
  vsf_interior(handle, 4);
  box(32, 48, 63, 48);
  EXPECT_EQ(row(32, 63, 48), "####............####............");
  // Four planes give pixel values: planes 0 and 1 set is pixel 3, which
  // the 16-colour pens give to yellow (index 6).
  WORD planes[64] = {};
  planes[0] = static_cast<WORD>(0x8000);
  planes[16] = static_cast<WORD>(0x8000);
  planes[32 + 1] = static_cast<WORD>(0xFFFF);  // plane 2, row 1
  vsf_udpat(handle, planes, 4);
  box(0, 48, 17, 49);
  EXPECT_EQ(row(0, 17, 48), "6...............6.");
  EXPECT_EQ(row(0, 2, 49), "444");  // pixel 4 is blue
}

TEST_F(VdiScreen, FilledAreasUseTheEvenOddRule) {
  solid(kBlack);
  vsf_perimeter(handle, 0);
  // Two overlapping squares in one outline: the overlap is a hole.
  WORD pxy[] = {0, 0, 20, 0, 20, 20, 10, 20, 10, 10, 30, 10, 30, 30, 0, 30, 0, 0};
  v_fillarea(handle, 9, pxy);
  EXPECT_EQ(at(5, 5), kBlack);
  EXPECT_EQ(at(25, 25), kBlack);
  EXPECT_EQ(at(5, 25), kBlack);
  EXPECT_EQ(at(15, 15), kWhite);
  EXPECT_EQ(at(25, 5), kWhite);
  // A triangle keeps both edge pixels of every scan line and its last line.
  v_clrwk(handle);
  WORD tri[6] = {100, 100, 110, 110, 90, 110};
  v_fillarea(handle, 3, tri);
  EXPECT_EQ(row(89, 111, 110), ".#####################.");
  // A polygon without area shows only through its perimeter: a dot.
  v_clrwk(handle);
  WORD dot[6] = {50, 50, 50, 50, 50, 50};
  WORD flat[6] = {60, 60, 70, 60, 80, 60};
  v_fillarea(handle, 3, dot);
  v_fillarea(handle, 3, flat);
  EXPECT_EQ(count(kBlack, 40, 40, 90, 70), 0);
  vsf_perimeter(handle, 1);
  v_fillarea(handle, 3, dot);
  EXPECT_EQ(count(kBlack, 40, 40, 90, 70), 1);
  EXPECT_EQ(at(50, 50), kBlack);
}

TEST_F(VdiScreen, ContourFillStopsAtTheBorder) {
  vsl_color(handle, kRed);
  WORD outline[10] = {10, 10, 30, 10, 30, 30, 10, 30, 10, 10};
  v_pline(handle, 5, outline);
  solid(kBlue);
  v_contourfill(handle, 20, 20, kRed);
  EXPECT_EQ(count(kBlue, 11, 11, 29, 29), 19 * 19);
  EXPECT_EQ(at(5, 5), kWhite);
  EXPECT_EQ(at(10, 20), kRed);
  // With a negative index the fill takes the seed's colour as the area.
  v_contourfill(handle, 5, 5, -1);
  EXPECT_EQ(at(0, 0), kBlue);
  EXPECT_EQ(at(639, 479), kBlue);
  EXPECT_EQ(at(10, 20), kRed);
}

}  // namespace

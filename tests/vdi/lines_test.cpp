// Polylines through the published bindings, on a headless screen: styles,
// end styles and GEM's wide-line pen, pixels worked out by hand.
#include <gtest/gtest.h>

#include "runtime/vdi/calls.h"
#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

// Each line style on a black ground: replace mode paints the gaps white.
TEST_F(VdiScreen, LineStylesInReplaceMode) {
  struct Case {
    int style;
    const char* pixels;  // 32 pixels from the first point
  } cases[] = {
      {1, "################################"},
      {2, "############....############...."},
      {3, "###.....###.....###.....###....."},
      {4, "#######...###...#######...###..."},
      {5, "########........########........"},
      {6, "####...##..##...####...##..##..."},
      {7, "#.#.#.#..#.#.#.##.#.#.#..#.#.#.#"},
  };
  solid(kBlack);
  box(0, 0, 63, 20);
  vsl_udsty(handle, static_cast<WORD>(0xAA55));
  vsl_color(handle, kBlack);
  for (const Case& c : cases) {
    vsl_type(handle, static_cast<WORD>(c.style));
    WORD pxy[4] = {3, 5, 40, 5};
    v_pline(handle, 2, pxy);
    EXPECT_EQ(row(3, 34, 5), c.pixels) << "style " << c.style;
  }
}

// The style pattern runs on across the vertices of one polyline.
TEST_F(VdiScreen, LineStyleCarriesOverVertices) {
  vsl_type(handle, 5);
  WORD pxy[6] = {0, 5, 5, 5, 20, 5};
  v_pline(handle, 3, pxy);
  // Bits 15..10 for the first segment; the second starts on the shared
  // vertex with bit 9 and goes on.
  EXPECT_EQ(row(0, 20, 5), "#######........######");
}

TEST_F(VdiScreen, LineEnds) {
  vsl_color(handle, kBlack);
  // Width 1 with an arrow at the end: tip on the end point, 8 pixels long,
  // 8 wide at its base.
  vsl_ends(handle, 0, 1);
  WORD line[4] = {2, 20, 40, 20};
  v_pline(handle, 2, line);
  EXPECT_EQ(at(40, 20), kBlack);
  EXPECT_EQ(at(32, 16), kBlack);
  EXPECT_EQ(at(32, 24), kBlack);
  EXPECT_EQ(at(32, 25), kWhite);
  EXPECT_EQ(at(31, 16), kWhite);
  EXPECT_EQ(at(36, 18), kBlack);
  EXPECT_EQ(at(36, 17), kWhite);
  EXPECT_EQ(at(2, 19), kWhite);  // the start has no arrow

  // Width 5: squared ends stop at the end points, round ends add a disc.
  vsl_width(handle, 5);
  vsl_ends(handle, 0, 0);
  WORD square[4] = {10, 50, 20, 50};
  v_pline(handle, 2, square);
  EXPECT_EQ(row(7, 23, 50), "...###########...");
  EXPECT_EQ(row(7, 23, 52), "...###########...");
  EXPECT_EQ(row(7, 23, 53), ".................");
  vsl_ends(handle, 2, 2);
  WORD round[4] = {10, 70, 20, 70};
  v_pline(handle, 2, round);
  // The pen is 7 across (width + 2) and 5 down.
  EXPECT_EQ(row(7, 23, 70), "#################");
  EXPECT_EQ(row(7, 23, 72), "...###########...");
}

// GEM's wide-line pen is (width + 1) / 2 pixels to each side across and
// width / 2 up and down through the pixel aspect: on g_CHARTS_ORGCHRT1_actual
// (square pixels) the lines of width 3, 5 and 11 draw vertical strokes 5, 7
// and 13 pixels wide and horizontal ones 3, 5 and 11 high.
TEST_F(VdiScreen, WideLinesHaveGemsPen) {
  vsl_color(handle, kBlack);
  const int cases[][3] = {{3, 5, 3}, {5, 7, 5}, {11, 13, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c[0]);
    v_clrwk(handle);
    vsl_width(handle, static_cast<WORD>(c[0]));
    WORD corner[6] = {100, 200, 100, 100, 300, 100};
    v_pline(handle, 3, corner);
    int across = 0, down = 0;
    for (int x = 80; x < 120; ++x) across += at(x, 150) == kBlack;
    for (int y = 80; y < 120; ++y) down += at(200, y) == kBlack;
    EXPECT_EQ(across, c[1]);
    EXPECT_EQ(down, c[2]);
  }
}

TEST(WideLinePen, HeightFollowsThePixelAspect) {
  // Pixels 169 by 372 micrometres (640x200 on a 4:3 screen): width 11 is
  // 6 each side across and 11 * 169 / 372 = 4 rows, 2 each side, down.
  gemrt::Workstation ws;
  ws.pixel_width_um = 169;
  ws.pixel_height_um = 372;
  ws.line_width = 11;
  const gemrt::LineStyle tall = gemrt::line_style_of(ws);
  EXPECT_EQ(tall.pen_x, 6);
  EXPECT_EQ(tall.pen_y, 2);
  ws.pixel_width_um = ws.pixel_height_um = 278;
  const gemrt::LineStyle square = gemrt::line_style_of(ws);
  EXPECT_EQ(square.pen_x, 6);
  EXPECT_EQ(square.pen_y, 5);
}

}  // namespace

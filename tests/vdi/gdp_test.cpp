// The generalised drawing primitives through the published bindings, on a
// headless screen: arcs, circles, ellipses, rounded boxes and the polygons
// small curves become, pixels worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

TEST_F(VdiScreen, ArcsRunCounterClockwiseFromThreeOclock) {
  vsl_color(handle, kBlack);
  v_arc(handle, 100, 100, 20, 0, 900);  // first quadrant: right and up
  EXPECT_EQ(at(120, 100), kBlack);
  EXPECT_EQ(at(100, 80), kBlack);
  EXPECT_EQ(at(114, 86), kBlack);  // 45 degrees: 100 + 14.1, 100 - 14.1
  EXPECT_EQ(at(80, 100), kWhite);
  EXPECT_EQ(at(100, 120), kWhite);
  // From 270 to 90 degrees the arc passes 0 (3 o'clock), not 180.
  v_ellarc(handle, 200, 100, 30, 10, 2700, 900);
  EXPECT_EQ(at(200, 110), kBlack);
  EXPECT_EQ(at(230, 100), kBlack);
  EXPECT_EQ(at(200, 90), kBlack);
  EXPECT_EQ(at(170, 100), kWhite);
  // A pie slice closes through the centre and is filled.
  solid(kBlack);
  v_pieslice(handle, 300, 100, 20, 0, 900);
  EXPECT_EQ(at(305, 95), kBlack);
  EXPECT_EQ(at(295, 105), kWhite);
  EXPECT_EQ(at(300, 100), kBlack);
}

TEST_F(VdiScreen, CirclesAndEllipsesReachTheirRadii) {
  solid(kBlack);
  v_circle(handle, 50, 50, 10);
  EXPECT_EQ(row(38, 62, 50), "..#####################..");
  EXPECT_EQ(at(50, 40), kBlack);
  EXPECT_EQ(at(50, 60), kBlack);
  EXPECT_EQ(at(50, 39), kWhite);
  EXPECT_EQ(at(50, 61), kWhite);
  EXPECT_EQ(at(43, 43), kBlack);   // inside, near 135 degrees
  EXPECT_EQ(at(41, 41), kWhite);   // outside the corner
  v_ellipse(handle, 150, 50, 30, 5);
  EXPECT_EQ(at(120, 50), kBlack);
  EXPECT_EQ(at(180, 50), kBlack);
  EXPECT_EQ(at(150, 45), kBlack);
  EXPECT_EQ(at(150, 44), kWhite);
  EXPECT_EQ(at(121, 46), kWhite);
}

// A curve's corners are cut toward its centre, as GEM places them: a circle
// of radius 40 has 10 segments, and its corners at 36 degrees either side of
// the x axis lie 32.4 and 23.5 pixels off the centre, at (32, 23) and not at
// the nearest pixel (32, 24). Rounded corners make FACES-1's faces a pixel
// wider on every side than GEM's screen has them.
TEST_F(VdiScreen, CurveCornersAreCutTowardTheCentre) {
  vsl_color(handle, kBlack);
  v_ellarc(handle, 200, 200, 40, 40, 0, 3600);
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{32, -23}, {-32, -23}, {-32, 23}, {32, 23}}) {
    SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
    EXPECT_EQ(at(200 + x, 200 + y), kBlack);
    EXPECT_EQ(at(200 + x, 200 + (y < 0 ? y - 1 : y + 1)), kWhite);
  }
  // The ends of the axes stay where the radii put them.
  for (const auto& [x, y] : std::vector<std::pair<int, int>>{{40, 0}, {-40, 0}}) EXPECT_EQ(at(200 + x, 200 + y), kBlack);
}

TEST_F(VdiScreen, RoundedBoxCorners) {
  // The corner radius is 9 pixels on a 640-pixel screen: a whole ellipse of
  // that radius has 8 segments, so each corner is two, through 45 degrees.
  vsl_color(handle, kBlack);
  WORD xy[4] = {100, 100, 200, 160};
  v_rbox(handle, xy);
  EXPECT_EQ(at(100, 100), kWhite);
  EXPECT_EQ(at(109, 100), kBlack);  // the top edge starts where the corner ends
  EXPECT_EQ(at(107, 100), kWhite);
  EXPECT_EQ(at(106, 101), kWhite);  // no 22.5-degree point
  EXPECT_EQ(at(100, 109), kBlack);
  EXPECT_EQ(at(103, 103), kBlack);  // 45 degrees: 109 - 6.4
  EXPECT_EQ(at(150, 100), kBlack);
  EXPECT_EQ(at(200, 130), kBlack);
  EXPECT_EQ(at(191, 160), kBlack);
  EXPECT_EQ(at(200, 160), kWhite);
  EXPECT_EQ(at(150, 130), kWhite);  // not filled
  solid(kRed);
  v_rfbox(handle, xy);
  EXPECT_EQ(at(150, 130), kRed);
  EXPECT_EQ(at(101, 101), kWhite);
  EXPECT_EQ(at(109, 100), kRed);  // the perimeter is in the fill colour
}

// GEM gives a curve a quarter of its larger radius in segments, at least 8:
// a circle of radius 6 is an octagon (the drawing program's circles of that
// size on g_CHARTS_GANTT1_actual are), one of radius 2 a diamond.
TEST_F(VdiScreen, SmallCurvesArePolygons) {
  vsf_interior(handle, 0);
  vsf_color(handle, kBlack);
  v_circle(handle, 100, 100, 6);
  // The vertices at 0, 45, 90 ... degrees: (6, 0), (4, 4), (0, 6) ...
  for (const auto& v : std::vector<std::pair<int, int>>{{6, 0}, {4, 4}, {0, 6}, {-4, 4}, {-6, 0}, {-4, -4}, {0, -6}, {4, -4}})
    EXPECT_EQ(at(100 + v.first, 100 + v.second), kBlack) << v.first << "," << v.second;
  // A 32-sided circle would pass (6, 2), the 22.5-degree point; the edge from
  // (6, 0) to (4, 4) runs inside it.
  EXPECT_EQ(at(106, 102), kWhite);
  EXPECT_EQ(at(106, 98), kWhite);
  EXPECT_EQ(at(105, 102), kBlack);
  v_clrwk(handle);
  v_ellipse(handle, 50, 50, 2, 2);
  for (int y = -3; y <= 3; ++y)
    for (int x = -3; x <= 3; ++x)
      EXPECT_EQ(at(50 + x, 50 + y), std::abs(x) + std::abs(y) == 2 ? kBlack : kWhite) << x << "," << y;
}

// Up to a larger radius of 5 pixels a curve has 4 segments, as GEM draws
// FACES-1's pupils (g_EDUCATE_FACES-1_actual): a filled ellipse of radii 5
// and 4 is the diamond through (5, 0), (0, 4), (-5, 0) and (0, -4), its rows
// 1, 3, 7, 9, 11, 9, 7, 3 and 1 pixels wide (a rounded one would be 5 and 9
// wide on its first rows), filled or outlined alike; at radius 6 the curve is
// an octagon again (above).
TEST_F(VdiScreen, SmallFilledEllipsesAreDiamonds) {
  const std::vector<int> widths = {1, 3, 7, 9, 11, 9, 7, 3, 1};
  auto row_of = [&](int y, int& left, int& right) {
    left = right = -1;
    for (int x = 80; x <= 120; ++x)
      if (at(x, y) == kBlack) {
        if (left < 0) left = x;
        right = x;
      }
  };
  vsf_interior(handle, 1);
  vsf_color(handle, kBlack);
  v_ellipse(handle, 100, 100, 5, 4);
  for (int i = 0; i < 9; ++i) {
    int left, right;
    row_of(96 + i, left, right);
    EXPECT_EQ(right - left + 1, widths[i]) << "row " << i;
    EXPECT_EQ(left + right, 200) << "row " << i;
    for (int x = left; x <= right; ++x) EXPECT_EQ(at(x, 96 + i), kBlack) << x << " in row " << i;
  }
  int left, right;
  row_of(95, left, right);
  EXPECT_EQ(left, -1);
  row_of(105, left, right);
  EXPECT_EQ(left, -1);
  // Its outline, an elliptical arc all round, has the same corners.
  v_clrwk(handle);
  v_ellarc(handle, 100, 100, 5, 4, 0, 3600);
  for (const auto& v : std::vector<std::pair<int, int>>{{5, 0}, {0, 4}, {-5, 0}, {0, -4}})
    EXPECT_EQ(at(100 + v.first, 100 + v.second), kBlack) << v.first << "," << v.second;
  EXPECT_EQ(at(104, 102), kWhite);  // inside the curve of an octagon, outside the diamond
}

}  // namespace

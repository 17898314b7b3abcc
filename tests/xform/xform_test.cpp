// The drawing transforms: rounding, the mapping set-up, clamping outside 16
// bits, the integer square root and the area fitting of x_saspect.
#include <gtest/gtest.h>

#include "xform.h"

namespace {

// Runs first (CTest runs each case in a fresh process): nothing has set a
// mapping yet, and a rejected set-up leaves the identity.
TEST(XlibMapping, IdentityBeforeAnySetUp) {
  EXPECT_EQ(x_sxform(0, 0, 0, 100, 0, 0, 640, 400), 0);
  EXPECT_EQ(x_udx_xform(123), 123);
  EXPECT_EQ(x_udy_xform(-4000), -4000);
  EXPECT_EQ(x_udx_scale(32767), 32767);
  EXPECT_EQ(x_udy_scale(-7), -7);
}

struct MulDivCase {
  int16_t a, b, c, expected;
};

TEST(XlibMulDiv, RoundsToNearestWithHalvesAwayFromZero) {
  const MulDivCase cases[] = {
      {1, 1, 2, 1},        {-1, 1, 2, -1},      {5, 1, 2, 3},         {2, 1, 3, 1},
      {-2, 1, 3, -1},      {2, 1, -3, -1},      {7, 3, -2, -11},      {-7, -3, 2, 11},
      {0, 5, -7, 0},       {4, 1, 3, 1},        {5, 1, 3, 2},         {-5, 1, 3, -2},
      // Large divisors round like small ones, up to |c| = 32768.
      {20000, 1, 30000, 1}, {10000, 1, 30000, 0}, {15000, 1, 30000, 1}, {14999, 1, 30000, 0},
      {16384, 1, -32768, -1}, {-16384, 1, -32768, 1}, {16383, 1, -32768, 0},
      {-32768, 32767, -32768, 32767},
      // Quotients outside 16 bits are clamped.
      {32767, 32767, 1, 32767}, {-32768, 32767, 1, -32768}, {-32768, -1, 1, 32767},
      {-32768, 1, -1, 32767},   {32767, 2, 1, 32767},       {424, 639, 1, 32767},
  };
  for (const auto& t : cases)
    EXPECT_EQ(x_muldiv(t.a, t.b, t.c), t.expected) << t.a << "*" << t.b << "/" << t.c;
}

TEST(XlibMapping, ScalesAndOffsetsAfterSetUp) {
  ASSERT_NE(x_sxform(0, 0, 1000, 1000, 10, 20, 640, 400), 0);
  EXPECT_EQ(x_udx_xform(500), 330);
  EXPECT_EQ(x_udy_xform(999), 420);  // 399.6 rounds to 400
  EXPECT_EQ(x_udx_scale(3), 2);      // 1.92
  EXPECT_EQ(x_udy_scale(-3), -1);    // -1.2
  EXPECT_EQ(x_udx_xform(0), 10);
  EXPECT_EQ(x_udy_xform(0), 20);
}

TEST(XlibMapping, OriginIsRoundedOnItsOwn) {
  ASSERT_NE(x_sxform(1, 1, 2, 2, 0, 0, 1, 1), 0);
  EXPECT_EQ(x_udx_xform(1), 0);  // round(0.5) - round(0.5)
  EXPECT_EQ(x_udx_xform(2), 0);  // round(1.0) - 1
  EXPECT_EQ(x_udx_xform(3), 1);  // round(1.5) - 1
}

TEST(XlibMapping, RejectedSetUpKeepsTheMappingInForce) {
  ASSERT_NE(x_sxform(0, 0, 100, 100, 5, 5, 200, 200), 0);
  const int16_t zero_sizes[][4] = {{0, 100, 640, 400}, {100, 0, 640, 400}, {100, 100, 0, 400},
                                   {100, 100, 640, 0}};
  for (const auto& z : zero_sizes) {
    EXPECT_EQ(x_sxform(0, 0, z[0], z[1], 0, 0, z[2], z[3]), 0);
    EXPECT_EQ(x_udx_xform(10), 25);
    EXPECT_EQ(x_udy_scale(10), 20);
  }
}

TEST(XlibMapping, NegativeSizeRunsTheOtherWay) {
  ASSERT_NE(x_sxform(0, 0, 100, -100, 0, 0, 100, 100), 0);
  EXPECT_EQ(x_udy_xform(50), -50);
  EXPECT_EQ(x_udy_scale(50), -50);
  EXPECT_EQ(x_udx_xform(50), 50);
}

TEST(XlibMapping, OverflowIsClampedAndInRangeSumsWrap) {
  // Picture 1 by 1 onto 639 by 479: every x above 51 leaves 16 bits.
  ASSERT_NE(x_sxform(0, 0, 1, 1, 0, 0, 639, 479), 0);
  EXPECT_EQ(x_udx_xform(51), 32589);
  EXPECT_EQ(x_udx_xform(424), 32767);
  EXPECT_EQ(x_udx_xform(-424), -32768);
  EXPECT_EQ(x_udy_xform(-3760), -32768);
  EXPECT_EQ(x_udx_scale(286), 32767);
  // A clamped quotient takes its offset along: 52*639 - 539, not wrapped.
  ASSERT_NE(x_sxform(1, 0, 1, 1, 100, 0, 639, 479), 0);
  EXPECT_EQ(x_udx_xform(1), 100);
  EXPECT_EQ(x_udx_xform(52), 32689);
  EXPECT_EQ(x_udx_xform(424), 32767);
  // A quotient that fits plus an offset is taken modulo 2^16.
  ASSERT_NE(x_sxform(0, 0, 1, 1, 30000, 0, 1, 1), 0);
  EXPECT_EQ(x_udx_xform(10000), -25536);
}

TEST(XlibHypot, IntegerPartOfTheRoot) {
  const int16_t cases[][3] = {
      {3, 4, 5},      {0, 0, 0},         {-5, 0, 5},         {23170, 23170, 32767},
      {32767, 0, 32767}, {5, -12, 13},   {1, 1, 1},          {2, 2, 2},
      {3, 3, 4},      {181, 181, 255},   {256, 0, 256},      {0, -1, 1},
      {-32767, 0, 32767},
      // From 2^30 on the root does not fit: clamped.
      {-32768, 0, 32767}, {32767, 32767, 32767}, {-32768, -32768, 32767},
  };
  for (const auto& t : cases) EXPECT_EQ(x_hypot(t[0], t[1]), t[2]) << t[0] << "," << t[1];
}

struct AspectCase {
  int16_t pic_w, pic_h, pixel_w, pixel_h, g_w, g_h, want_w, want_h;
};

TEST(XlibAspect, ShrinksOneSideToThePictureProportions) {
  const AspectCase cases[] = {
      {100, 50, 372, 372, 640, 480, 640, 320},    // wide picture: lower the area
      {100, 200, 372, 372, 640, 480, 240, 480},   // tall picture: narrow it
      {4, 3, 372, 372, 640, 480, 640, 480},       // same proportions: unchanged
      {100, 100, 200, 400, 640, 480, 640, 320},   // pixels twice as high as wide
      {100, 100, 400, 200, 640, 480, 240, 480},   // pixels twice as wide as high
      {3, 1, 1, 1, 100, 100, 100, 33},            // 33.3
      {3, 2, 1, 1, 100, 100, 100, 67},            // 66.7 rounds up
      {1000, 1, 1, 1, 10, 10, 10, 1},             // never below one pixel
      {-100, 50, 372, 372, 640, 480, 640, 320},   // size by magnitude
      {-32768, 16384, 372, 372, 640, 480, 640, 320},
      {0, 50, 372, 372, 640, 480, 640, 480},      // no picture size: unchanged
      {100, 50, 0, 372, 640, 480, 640, 320},      // bad pixel size: square pixels
      {100, 50, 372, 372, 0, 480, 0, 480},        // empty area: unchanged
      {100, 50, 372, 372, 640, -4, 640, -4},
      {32767, 1, 32767, 32767, 32767, 32767, 32767, 1},  // no overflow inside
  };
  for (const auto& t : cases) {
    int16_t out[57] = {639, 479, 0, t.pixel_w, t.pixel_h};
    int16_t w = t.g_w, h = t.g_h;
    x_saspect(t.pic_w, t.pic_h, &w, &h, out);
    EXPECT_EQ(w, t.want_w) << t.pic_w << "x" << t.pic_h << " on " << t.g_w << "x" << t.g_h;
    EXPECT_EQ(h, t.want_h) << t.pic_w << "x" << t.pic_h << " on " << t.g_w << "x" << t.g_h;
  }
}

// The sizes of a procedure scaled to the picture: the magnitude scaled and
// clamped as the mapping clamps, never below one device unit.
TEST(XlibScaledSizes, MagnitudeScaledClampedAndAtLeastOne) {
  ASSERT_EQ(x_sxform(0, 0, 1000, 1000, 0, 0, 500, 250), 1);
  const struct {
    int16_t value, x, y;
  } cases[] = {
      {100, 50, 25},   {-100, 50, 25}, {0, 1, 1},       {1, 1, 1},  // 0.5 and 0.25: one unit
      {3, 2, 1},       {-3, 2, 1},     {32767, 16384, 8192},
      {-32768, 16384, 8192},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(x_udx_size(c.value), c.x) << c.value;
    EXPECT_EQ(x_udy_size(c.value), c.y) << c.value;
  }
  // Beyond a word: the largest size, whatever the sign.
  ASSERT_EQ(x_sxform(0, 0, 1, 1, 0, 0, 32767, 32767), 1);
  EXPECT_EQ(x_udx_size(2), 32767);
  EXPECT_EQ(x_udy_size(-2), 32767);
  EXPECT_EQ(x_udx_size(-32768), 32767);
}

// x_sframe: the box's edges on the area's first and last pixels (the area
// runs from area_x to area_x + area_w), a pen margin, the proportions kept
// and the fitted part centred, y upwards from the top for a negative height.
TEST(XlibFrame, BoxEdgesOnTheFirstAndLastPixels) {
  int16_t out[57] = {639, 479, 0, 372, 372};
  const struct {
    const char* what;
    int16_t pic_x, pic_y, pic_w, pic_h, pen, aspect;
    int16_t x, y, want_x, want_y;  // a point of the picture and where it lands
  } cases[] = {
      {"whole area, left top", 0, 0, 100, 50, 0, 0, 0, 0, 0, 0},
      {"whole area, right bottom", 0, 0, 100, 50, 0, 0, 100, 50, 639, 479},
      {"y upwards: the top edge at the top", 0, 50, 100, -50, 0, 0, 0, 50, 0, 0},
      {"y upwards: the bottom edge at the bottom", 0, 50, 100, -50, 0, 0, 100, 0, 639, 479},
      // The pen of 10 units is 63 pixels across, 39 at most: a margin of 20.
      {"pen margin, left top", 0, 0, 100, 50, 10, 0, 0, 0, 20, 20},
      {"pen margin, right bottom", 0, 0, 100, 50, 10, 0, 100, 50, 619, 459},
      // A pen under 3 pixels needs no margin.
      {"thin pen", 0, 0, 1000, 1000, 2, 0, 1000, 1000, 639, 479},
      // Square picture on 640 x 480 square pixels: 480 wide, centred.
      {"fitted, left", 0, 0, 100, 100, 0, 1, 0, 0, 80, 0},
      {"fitted, right", 0, 0, 100, 100, 0, 1, 100, 100, 559, 479},
      // The origin's half pixel rounded by itself, as x_sxform rounds it.
      {"offset box", -50, -50, 100, 50, 0, 0, 50, 0, 640, 479},
      // Nothing to show: the picture's units on the area's corner.
      {"empty box", 0, 0, 0, 0, 0, 1, 7, 9, 7, 9},
  };
  for (const auto& c : cases) {
    x_sframe(c.pic_x, c.pic_y, c.pic_w, c.pic_h, c.pen, c.aspect, 0, 0, 639, 479, out);
    EXPECT_EQ(x_udx_xform(c.x), c.want_x) << c.what;
    EXPECT_EQ(x_udy_xform(c.y), c.want_y) << c.what;
  }
  // An area away from the corner; one too small for any margin.
  x_sframe(0, 0, 100, 100, 50, 0, 100, 200, 99, 99, out);
  EXPECT_EQ(x_udx_xform(0), 100 + 20);
  x_sframe(0, 0, 100, 100, 50, 0, 0, 0, 1, 1, out);
  EXPECT_EQ(x_udx_xform(0), 0);
  EXPECT_EQ(x_udx_xform(100), 1);
  // Extreme sizes do not overflow.
  x_sframe(-32768, 32767, 32767, -32767, 32767, 1, -32768, -32768, 32767, 32767, out);
  x_sframe(0, 0, 32767, 32767, 32767, 1, 0, 0, 32767, 32767, nullptr);
}

// Point sizes on the picture's page. A page 190.5 mm high whose window is
// 12000 units has 1600 units to the inch: a size is kept in its whole units
// and taken back to whole points (12 points are 266 units, 11.97 points, so
// 11; 36 points are exactly 800 units), and its em is the pixels of its
// points under the mapping, rounded: at 480 pixels for 12000 units, 12
// points make 12 * 254 * 480 / (72 * 1905) = 10.67 pixels, an em of 11 and
// a system-font character of 8.67, so 9, pixels.
TEST(XlibPointSizes, SizesAsThePageKeepsThemAndTheirPixels) {
  ASSERT_EQ(x_sxform(0, 0, 12000, 12000, 0, 0, 480, 480), 1);
  x_spage(1905, 6000, -6000);
  const struct {
    int16_t points, kept;
  } sizes[] = {{8, 7}, {9, 9}, {10, 9}, {12, 11}, {14, 13}, {18, 18}, {24, 23},
               {28, 27}, {36, 36}, {48, 47}, {72, 72}, {1, 1}, {32767, 32766}};
  for (const auto& c : sizes) EXPECT_EQ(x_udpt_size(c.points), c.kept) << c.points;
  EXPECT_EQ(x_udpt_em(12), 11);
  EXPECT_EQ(x_udpt_em(10), 9);  // 8.89 pixels
  EXPECT_EQ(x_udpt_height(12), 9);
  // The size kept does not depend on the mapping; its em does.
  ASSERT_EQ(x_sxform(0, 0, 12000, -12000, 0, 0, 960, 960), 1);
  EXPECT_EQ(x_udpt_size(10), 9);
  EXPECT_EQ(x_udpt_em(12), 21);
  EXPECT_EQ(x_udpt_height(12), 17);
  // A page of 1000 units to the inch (254 mm, 10000 units) keeps 36 points
  // as 500 units, 36 points, and 10 points as 138 units, 9.94, so 9.
  x_spage(2540, 0, 10000);
  EXPECT_EQ(x_udpt_size(36), 36);
  EXPECT_EQ(x_udpt_size(10), 9);
  // A cell below a pixel is one pixel; above a word, the largest.
  x_spage(1905, 6000, -6000);
  ASSERT_EQ(x_sxform(0, 0, 12000, 12000, 0, 0, 480, 480), 1);
  EXPECT_EQ(x_udpt_height(1), 1);
  EXPECT_EQ(x_udpt_em(1), 1);
  ASSERT_EQ(x_sxform(0, 0, 1, 1, 0, 0, 32767, 32767), 1);
  EXPECT_EQ(x_udpt_height(32767), 26623);  // 32767 * 13 / 16, rounded
  EXPECT_EQ(x_udpt_em(32767), 32767);
  // No page known, or no size: 0, and the points stand as recorded.
  const struct {
    int16_t page_h, ll_y, ur_y, points;
  } unknown[] = {{0, 6000, -6000, 12}, {-5, 6000, -6000, 12}, {1905, 7, 7, 12},
                 {1905, 6000, -6000, 0}, {1905, 6000, -6000, -12}};
  for (const auto& u : unknown) {
    x_spage(u.page_h, u.ll_y, u.ur_y);
    EXPECT_EQ(x_udpt_size(u.points), 0) << u.page_h << " " << u.points;
    EXPECT_EQ(x_udpt_em(u.points), 0) << u.page_h << " " << u.points;
    EXPECT_EQ(x_udpt_height(u.points), 0) << u.page_h << " " << u.points;
  }
  // A window of the whole range of a word, a page of one tenth of a
  // millimetre: every product stays inside 64 bits.
  x_spage(32767, -32768, 32767);
  EXPECT_GT(x_udpt_height(12), 0);
  x_spage(1, -32768, 32767);
  EXPECT_GE(x_udpt_size(32767), 32766);
}

}  // namespace

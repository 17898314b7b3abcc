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

}  // namespace

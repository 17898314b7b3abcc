// Polymarkers through the published bindings, on a headless screen: every
// shape and its scaling, pixels worked out by hand.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

// Each shape at scale 1 and 2: its pixels and its extent.
TEST_F(VdiScreen, EveryMarkerShape) {
  struct Case {
    int type, pixels, width, height;
  } cases[] = {
      {1, 1, 1, 1},     // dot
      {2, 15, 9, 7},    // plus: 7 + 9 sharing the centre
      {3, 19, 7, 7},    // asterisk: three strokes of 7 through the centre
      {4, 28, 9, 7},    // square outline
      {5, 17, 9, 7},    // diagonal cross: two strokes of 9
      {6, 16, 9, 7},    // diamond: four edges of 5 sharing corners
  };
  vsm_color(handle, kBlack);
  WORD centre[2] = {40, 40};
  for (const Case& c : cases) {
    for (int scale : {1, 2}) {
      v_clrwk(handle);
      EXPECT_EQ(vsm_type(handle, static_cast<WORD>(c.type)), c.type);
      EXPECT_EQ(vsm_height(handle, static_cast<WORD>(11 * scale)), 11 * scale);
      v_pmarker(handle, 1, centre);
      int x0 = 99, x1 = -1, y0 = 99, y1 = -1;
      for (int y = 20; y <= 60; ++y)
        for (int x = 20; x <= 60; ++x)
          if (at(x, y) == kBlack) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      int s = c.type == 1 ? 1 : scale;  // dots are never scaled
      EXPECT_EQ(x1 - x0 + 1, s * (c.width - 1) + 1) << "type " << c.type << " scale " << scale;
      EXPECT_EQ(y1 - y0 + 1, s * (c.height - 1) + 1) << "type " << c.type << " scale " << scale;
      EXPECT_EQ((x0 + x1) / 2, 40);
      EXPECT_EQ((y0 + y1) / 2, 40);
      if (scale == 1) {
        EXPECT_EQ(count(kBlack, 20, 20, 60, 60), c.pixels) << "type " << c.type;
      }
    }
  }
}

TEST_F(VdiScreen, MarkersAreScaledPolylines) {
  vsm_color(handle, kBlack);
  vsm_type(handle, 2);  // plus, 9 by 7 at height 11
  WORD centre[2] = {20, 20};
  v_pmarker(handle, 1, centre);
  EXPECT_EQ(row(14, 26, 20), "..#########..");
  EXPECT_EQ(at(20, 17), kBlack);
  EXPECT_EQ(at(20, 23), kBlack);
  EXPECT_EQ(at(20, 24), kWhite);
  EXPECT_EQ(count(kBlack, 10, 10, 30, 30), 9 + 6);
  v_clrwk(handle);
  vsm_height(handle, 22);  // scale 2
  v_pmarker(handle, 1, centre);
  EXPECT_EQ(at(12, 20), kBlack);
  EXPECT_EQ(at(11, 20), kWhite);
  EXPECT_EQ(at(20, 14), kBlack);
}

}  // namespace

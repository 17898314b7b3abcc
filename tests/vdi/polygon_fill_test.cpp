// The scan-line fill against its definition, row by row: every row is cut
// by the edges that span it, each cut rounded to the nearest pixel (half
// away from zero), and the pixels between pairs of cuts are filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/vdi/raster/raster.h"

namespace {

using gemrt::RasterTarget;
using gemrt::Screen;

// The fill as the definition states it, one pixel at a time.
void reference_fill(Screen& s, const RasterTarget& t, const std::vector<int>& xy, uint8_t pixel) {
  const int n = static_cast<int>(xy.size() / 2);
  int ymin = xy[1], ymax = xy[1];
  for (int i = 0; i < n; ++i) ymin = std::min(ymin, xy[2 * i + 1]), ymax = std::max(ymax, xy[2 * i + 1]);
  for (int y = std::max(ymin, t.clip_y0); y <= std::min(ymax, t.clip_y1); ++y) {
    std::vector<int> cuts;
    for (int i = 0; i < n; ++i) {
      int ax = xy[2 * i], ay = xy[2 * i + 1], bx = xy[2 * ((i + 1) % n)], by = xy[2 * ((i + 1) % n) + 1];
      if (ay == by) continue;
      if (ay > by) std::swap(ax, bx), std::swap(ay, by);
      if (y == ymax ? (y <= ay || y > by) : (y < ay || y >= by)) continue;
      const int64_t num = int64_t(y - ay) * (bx - ax), dy = by - ay;
      cuts.push_back(ax + int((2 * num + (num >= 0 ? dy : -dy)) / (2 * dy)));
    }
    std::sort(cuts.begin(), cuts.end());
    for (size_t k = 0; k + 1 < cuts.size(); k += 2)
      for (int x = std::max(cuts[k], t.clip_x0); x <= std::min(cuts[k + 1], t.clip_x1); ++x)
        s.at(x, y) = pixel;
  }
}

bool collinear(const std::vector<int>& xy) {
  const int n = static_cast<int>(xy.size() / 2);
  for (int i = 1; i < n; ++i)
    for (int k = i + 1; k < n; ++k)
      if (int64_t(xy[2 * i] - xy[0]) * (xy[2 * k + 1] - xy[1]) !=
          int64_t(xy[2 * i + 1] - xy[1]) * (xy[2 * k] - xy[0]))
        return false;
  return true;
}

TEST(PolygonFill, EveryPixelAsTheRowByRowDefinitionAndTheDirtyAreaOnceAroundThem) {
  std::mt19937 rng(17);
  Screen drawn(97, 61, 16), expected(97, 61, 16);
  for (int round = 0; round < 3000; ++round) {
    // Small shapes, large ones reaching far off the screen, many vertices
    // (crossing edges, several cuts a row), and clip rectangles cutting them.
    const int n = 2 + static_cast<int>(rng() % 11);
    const int reach = round % 3 == 0 ? 400 : 70;
    std::vector<int> xy;
    for (int i = 0; i < n; ++i) {
      xy.push_back(static_cast<int>(rng() % (2 * reach)) - reach / 2);
      xy.push_back(static_cast<int>(rng() % (2 * reach)) - reach / 2);
    }
    if (round % 7 == 0) xy[3] = xy[1];  // a horizontal edge
    RasterTarget t;
    t.screen = &drawn;
    t.clip_x0 = static_cast<int>(rng() % 30);
    t.clip_y0 = static_cast<int>(rng() % 20);
    t.clip_x1 = 96 - static_cast<int>(rng() % 30);
    t.clip_y1 = 60 - static_cast<int>(rng() % 20);
    drawn.clear(0);
    expected.clear(0);
    int x, y, w, h;
    drawn.take_dirty(x, y, w, h);
    gemrt::raster_polygon(t, xy.data(), n, gemrt::kSolidPattern, 9);
    if (!collinear(xy)) reference_fill(expected, t, xy, 9);
    int x0 = 97, y0 = 61, x1 = -1, y1 = -1;
    for (int py = 0; py < 61; ++py)
      for (int px = 0; px < 97; ++px) {
        ASSERT_EQ(drawn.at(px, py), expected.at(px, py))
            << "round " << round << ", " << n << " vertices, at " << px << "," << py;
        if (expected.at(px, py)) x0 = std::min(x0, px), y0 = std::min(y0, py), x1 = std::max(x1, px), y1 = std::max(y1, py);
      }
    if (x1 < 0) continue;
    ASSERT_TRUE(drawn.take_dirty(x, y, w, h)) << "round " << round;
    EXPECT_EQ(x, x0) << "round " << round;
    EXPECT_EQ(y, y0) << "round " << round;
    EXPECT_EQ(x + w - 1, x1) << "round " << round;
    EXPECT_EQ(y + h - 1, y1) << "round " << round;
  }
}

}  // namespace

/*
 * Finds where a drawing lies best on a screenshot and counts how far their dark pixels coincide
 * there. Both images are first reduced to maps of dark and light; shrunken block maps then rank
 * rough offsets, and exact pixel counts around the best ranked ones pick the final offset. The
 * four totals are taken only afterwards, at that one offset. Nothing is kept between calls.
 */
#include "tests/fidelity/screen_score.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace gemkit_test {

namespace {

struct DarkMap {
  int width = 0, height = 0;
  std::vector<uint8_t> dark;
  // Any coordinate outside the map reads as light, so callers may shift one map past the other's
  // edge without checking bounds first.
  bool at(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<size_t>(y) * width + x];
  }
};

DarkMap dark_map(const RgbImage& image) {
  DarkMap m;
  m.width = image.width;
  m.height = image.height;
  m.dark.resize(static_cast<size_t>(m.width) * m.height);
  for (int y = 0; y < m.height; ++y)
    for (int x = 0; x < m.width; ++x) {
      const uint32_t c = image.at(x, y);
      // The weights add up to 1000, so the result stays within 0 to 255. Pure red gives 76 and is
      // dark; pure green gives 149 and is not.
      const int lum = (299 * int((c >> 16) & 255) + 587 * int((c >> 8) & 255) + 114 * int(c & 255)) / 1000;
      m.dark[static_cast<size_t>(y) * m.width + x] = lum < 128;
    }
  return m;
}

// Blocks of `block` x `block` pixels, dark when any pixel of theirs is.
DarkMap blocks_of(const DarkMap& m, int x0, int y0, int w, int h, int block) {
  DarkMap b;
  // Rounded up so that a partial last block is kept: 20 pixels in blocks of 8 make 3 blocks.
  b.width = (w + block - 1) / block;
  b.height = (h + block - 1) / block;
  b.dark.assign(static_cast<size_t>(b.width) * b.height, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (m.at(x0 + x, y0 + y)) b.dark[static_cast<size_t>(y / block) * b.width + x / block] = 1;
  return b;
}

// Dark pixels of the drawing on dark pixels of the screenshot with the
// drawing at (ox, oy), counting only the area.
long agreement(const DarkMap& screen, const ScreenArea& a, const std::vector<std::pair<int, int>>& dark, int ox,
               int oy) {
  long n = 0;
  for (const auto& [x, y] : dark) {
    const int sx = x + ox, sy = y + oy;
    if (sx >= a.x && sy >= a.y && sx < a.x + a.width && sy < a.y + a.height && screen.at(sx, sy)) ++n;
  }
  return n;
}

}  // namespace

ScreenFit fit_to_screen(const RgbImage& screen_image, const ScreenArea& area, const RgbImage& drawing_image) {
  const DarkMap screen = dark_map(screen_image), drawing = dark_map(drawing_image);
  std::vector<std::pair<int, int>> dark;
  for (int y = 0; y < drawing.height; ++y)
    for (int x = 0; x < drawing.width; ++x)
      if (drawing.at(x, y)) dark.emplace_back(x, y);

  // First over 8-pixel blocks at every offset of whole blocks, then pixel by
  // pixel around the best few of those.
  constexpr int kBlock = 8, kCandidates = 6;
  const DarkMap sb = blocks_of(screen, area.x, area.y, area.width, area.height, kBlock);
  const DarkMap db = blocks_of(drawing, 0, 0, drawing.width, drawing.height, kBlock);
  std::vector<std::pair<int, int>> dark_blocks;
  for (int y = 0; y < db.height; ++y)
    for (int x = 0; x < db.width; ++x)
      if (db.at(x, y)) dark_blocks.emplace_back(x, y);
  std::vector<std::pair<long, std::pair<int, int>>> coarse;
  for (int by = -db.height; by <= sb.height; ++by)
    for (int bx = -db.width; bx <= sb.width; ++bx) {
      long n = 0;
      for (const auto& [x, y] : dark_blocks) n += sb.at(x + bx, y + by);
      // Offsets without a single shared dark block are dropped. If none remain, the search below
      // has no candidates and the offset stays 0, 0.
      if (n) coarse.push_back({n, {bx, by}});
    }
  // Only the leading six need sorting; the limit is cut to the list's size so that a shorter list
  // is not overrun.
  std::partial_sort(coarse.begin(), coarse.begin() + std::min<size_t>(kCandidates, coarse.size()), coarse.end(),
                    [](const auto& a, const auto& b) { return a.first > b.first; });
  coarse.resize(std::min<size_t>(kCandidates, coarse.size()));

  long best = -1;
  int best_x = 0, best_y = 0;
  for (const auto& c : coarse) {
    // Block offsets count from the area's corner, so area.x 10 and block offset 3 give 34, and the
    // loops try 26 to 42.
    const int cx = area.x + c.second.first * kBlock, cy = area.y + c.second.second * kBlock;
    for (int oy = cy - kBlock; oy <= cy + kBlock; ++oy)
      for (int ox = cx - kBlock; ox <= cx + kBlock; ++ox) {
        const long n = agreement(screen, area, dark, ox, oy);
        // On a tie the offset tried first stays.
        if (n > best) {
          best = n;
          best_x = ox;
          best_y = oy;
        }
      }
  }

  ScreenFit fit;
  fit.x = best_x;
  fit.y = best_y;
  for (const auto& [x, y] : dark) {
    const int sx = x + best_x, sy = y + best_y;
    if (sx < area.x || sy < area.y || sx >= area.x + area.width || sy >= area.y + area.height) continue;
    ++fit.dark;
    fit.agree += screen.at(sx, sy);
  }
  // The overlap of area and drawing; without one the loops do not run.
  const int x0 = std::max(area.x, best_x), y0 = std::max(area.y, best_y);
  const int x1 = std::min(area.x + area.width, best_x + drawing.width);
  const int y1 = std::min(area.y + area.height, best_y + drawing.height);
  for (int sy = y0; sy < y1; ++sy)
    for (int sx = x0; sx < x1; ++sx) {
      if (!screen.at(sx, sy)) continue;
      bool alone = true;
      for (int dy = -1; dy <= 1 && alone; ++dy)
        for (int dx = -1; dx <= 1 && alone; ++dx)
          if ((dx || dy) && screen.at(sx + dx, sy + dy)) alone = false;
      if (alone) continue;
      ++fit.screen_dark;
      fit.screen_covered += drawing.at(sx - best_x, sy - best_y);
    }
  return fit;
}

}  // namespace gemkit_test

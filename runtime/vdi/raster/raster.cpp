// Clipping, colour mapping, writing modes and spans: every pixel the VDI and
// the AES draw goes through here.
#include "runtime/vdi/raster/raster.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <cstring>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

const uint16_t kSolidPattern[16] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                    0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
const uint16_t kHollowPattern[16] = {};

namespace {

int screen_colours() { return screen_ready() ? screen().colours() : 16; }

// One pixel under the writing mode; `bit` is the mask bit.
inline void put(uint8_t& p, int mode, bool bit, uint8_t pixel, uint8_t invert) {
  switch (mode) {
    case kModeTransparent:
      if (bit) p = pixel;
      break;
    case kModeXor:
      if (bit) p ^= invert;
      break;
    case kModeReverseTransparent:
      if (!bit) p = pixel;
      break;
    default:
      p = bit ? pixel : 0;
      break;
  }
}

}  // namespace

uint8_t raster_all_planes() {
  return static_cast<uint8_t>(screen_colours() - 1);
}

uint8_t raster_pixel_of(int colour_index) {
  if (screen_ready()) return screen().pixel_for_index(colour_index);
  return kIndexToPixel16[(colour_index >= 0 && colour_index < 16) ? colour_index : 1];
}

RasterTarget raster_target(const Workstation& ws) {
  RasterTarget t;
  if (!screen_ready() || !ws.device->facts.on_screen) return t;
  Screen& s = screen();
  t.screen = &s;
  t.clip_x0 = 0;
  t.clip_y0 = 0;
  t.clip_x1 = s.width() - 1;
  t.clip_y1 = s.height() - 1;
  if (ws.clip_on) {
    t.clip_x0 = std::max(t.clip_x0, ws.clip_x0);
    t.clip_y0 = std::max(t.clip_y0, ws.clip_y0);
    t.clip_x1 = std::min(t.clip_x1, ws.clip_x1);
    t.clip_y1 = std::min(t.clip_y1, ws.clip_y1);
  }
  t.mode = (ws.write_mode >= 1 && ws.write_mode <= 4) ? ws.write_mode : kModeReplace;
  return t;
}

void raster_plot(const RasterTarget& t, int x, int y, bool bit, uint8_t pixel) {
  if (!t.screen || x < t.clip_x0 || x > t.clip_x1 || y < t.clip_y0 || y > t.clip_y1) return;
  put(t.screen->at(x, y), t.mode, bit, pixel, raster_all_planes());
  t.screen->touch(x, y, 1, 1);
}

namespace {

// The pixels of a span already clipped (x0 <= x1, on the screen), without
// marking them dirty: the caller touches the area it drew. False when the
// writing mode leaves every pixel of the span alone.
bool span_pixels(const RasterTarget& t, int x0, int x1, int y, const uint16_t pattern[16],
                 uint8_t pixel) {
  uint8_t* row = t.screen->pixels() + static_cast<size_t>(y) * t.screen->width();
  const uint16_t bits = pattern[y & 15];
  const size_t n = static_cast<size_t>(x1 - x0 + 1);
  const int mode = t.mode;
  if (t.tile && mode == kModeReplace) {
    const uint8_t* tile_row = t.tile[y & 15];
    for (int x = x0; x <= x1; ++x) row[x] = tile_row[x & 15];
    return true;
  }
  // Whole-span cases first: a solid or empty row needs no per-pixel work.
  if (bits == 0xFFFF) {
    if (mode == kModeReplace || mode == kModeTransparent) {
      std::memset(row + x0, pixel, n);
    } else if (mode == kModeXor) {
      const uint8_t inv = raster_all_planes();
      for (int x = x0; x <= x1; ++x) row[x] ^= inv;
    } else {
      return false;
    }
  } else if (bits == 0) {
    if (mode == kModeReplace) {
      std::memset(row + x0, 0, n);
    } else if (mode == kModeReverseTransparent) {
      std::memset(row + x0, pixel, n);
    } else {
      return false;
    }
  } else {
    // The pattern's row as a mask of whole pixels, so that each mode is one
    // loop without a test per pixel.
    const uint8_t inv = raster_all_planes();
    uint8_t mask[16];
    for (int k = 0; k < 16; ++k) mask[k] = ((bits >> (15 - k)) & 1) ? 0xFF : 0x00;
    switch (mode) {
      case kModeTransparent:
        for (int x = x0; x <= x1; ++x) row[x] = static_cast<uint8_t>((row[x] & ~mask[x & 15]) | (pixel & mask[x & 15]));
        break;
      case kModeXor:
        for (int x = x0; x <= x1; ++x) row[x] ^= inv & mask[x & 15];
        break;
      case kModeReverseTransparent:
        for (int x = x0; x <= x1; ++x) row[x] = static_cast<uint8_t>((row[x] & mask[x & 15]) | (pixel & ~mask[x & 15]));
        break;
      default:
        for (int x = x0; x <= x1; ++x) row[x] = pixel & mask[x & 15];
        break;
    }
  }
  return true;
}

}  // namespace

void raster_span(const RasterTarget& t, int x0, int x1, int y, const uint16_t pattern[16],
                 uint8_t pixel) {
  if (!t.screen || y < t.clip_y0 || y > t.clip_y1) return;
  if (x0 > x1) std::swap(x0, x1);
  x0 = std::max(x0, t.clip_x0);
  x1 = std::min(x1, t.clip_x1);
  if (x0 > x1) return;
  if (span_pixels(t, x0, x1, y, pattern, pixel)) t.screen->touch(x0, y, x1 - x0 + 1, 1);
}

namespace {

// For each byte of bits, the eight pixels it covers as bytes of all ones
// (bit set) or zeros, in the order they lie in memory.
const std::array<uint64_t, 256>& eight_pixel_masks() {
  static const std::array<uint64_t, 256> masks = [] {
    std::array<uint64_t, 256> m{};
    for (int byte = 0; byte < 256; ++byte) {
      uint8_t pixels[8];
      for (int k = 0; k < 8; ++k) pixels[k] = (byte >> (7 - k)) & 1 ? 0xFF : 0x00;
      std::memcpy(&m[static_cast<size_t>(byte)], pixels, 8);
    }
    return m;
  }();
  return masks;
}

}  // namespace

void raster_bits(const RasterTarget& t, int x, int y, int w, int h, const uint8_t* bits,
                 int stride, uint8_t fg, uint8_t bg) {
  if (!t.screen || w <= 0 || h <= 0) return;
  int cx0 = std::max(x, t.clip_x0), cx1 = std::min(x + w - 1, t.clip_x1);
  int cy0 = std::max(y, t.clip_y0), cy1 = std::min(y + h - 1, t.clip_y1);
  if (cx0 > cx1 || cy0 > cy1) return;
  const uint8_t inv = raster_all_planes();
  // One loop for each writing mode: a bit image is a quarter of a million
  // pixels or more.
  const uint8_t change = fg ^ bg;
  for (int py = cy0; py <= cy1; ++py) {
    const uint8_t* src = bits + static_cast<size_t>(py - y) * stride;
    uint8_t* row = t.screen->pixels() + static_cast<size_t>(py) * t.screen->width();
    const auto bit = [&](int px) {
      const int sx = px - x;
      return static_cast<uint8_t>((src[sx >> 3] >> (7 - (sx & 7))) & 1);
    };
    switch (t.mode) {
      case kModeTransparent:
        for (int px = cx0; px <= cx1; ++px)
          if (bit(px)) row[px] = fg;
        break;
      case kModeXor:
        for (int px = cx0; px <= cx1; ++px)
          if (bit(px)) row[px] ^= inv;
        break;
      case kModeReverseTransparent:
        for (int px = cx0; px <= cx1; ++px)
          if (!bit(px)) row[px] = fg;
        break;
      default: {
        // Whole bytes of the bits, eight pixels each, between the ends.
        int px = cx0;
        for (; px <= cx1 && ((px - x) & 7) != 0; ++px) row[px] = static_cast<uint8_t>(bg ^ (change & -bit(px)));
        uint64_t fg8, bg8;
        std::memset(&fg8, fg, 8);
        std::memset(&bg8, bg, 8);
        for (; px + 7 <= cx1; px += 8) {
          const uint64_t mask = eight_pixel_masks()[src[(px - x) >> 3]];
          const uint64_t eight = (fg8 & mask) | (bg8 & ~mask);
          std::memcpy(row + px, &eight, 8);
        }
        for (; px <= cx1; ++px) row[px] = static_cast<uint8_t>(bg ^ (change & -bit(px)));
        break;
      }
    }
  }
  t.screen->touch(cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1);
}

void raster_rect(const RasterTarget& t, int x0, int y0, int x1, int y1,
                 const uint16_t pattern[16], uint8_t pixel) {
  if (y0 > y1) std::swap(y0, y1);
  y0 = std::max(y0, t.clip_y0);
  y1 = std::min(y1, t.clip_y1);
  for (int y = y0; y <= y1; ++y) raster_span(t, x0, x1, y, pattern, pixel);
}

void raster_polygon(const RasterTarget& t, const int* xy, int n, const uint16_t pattern[16],
                    uint8_t pixel) {
  if (!t.screen || n < 2) return;
  // An edge from its top (x0, y0) down to y1. Its cut on row y is x0 plus
  // (y - y0) * dx / dy rounded to the nearest pixel, half away from zero:
  // sign * floor(((y - y0) * 2|dx| + dy) / 2dy), kept as a quotient and a
  // remainder that step by whole rows without a division.
  struct Edge {
    int x0, y0, y1;
    int sign;
    int64_t quotient, remainder, divisor;  // divisor 2dy
    int64_t step_quotient, step_remainder;
    int x() const { return x0 + sign * static_cast<int>(quotient); }
    void start_at(int y) {
      const int64_t twice_dx = step_quotient * divisor + step_remainder;
      const int64_t numerator = static_cast<int64_t>(y - y0) * twice_dx + divisor / 2;
      quotient = numerator / divisor;
      remainder = numerator % divisor;
    }
    void step() {
      // Without a branch: whether the remainder carries is as good as random.
      remainder += step_remainder;
      const int64_t carry = remainder >= divisor;
      quotient += step_quotient + carry;
      remainder -= divisor & -carry;
    }
  };
  thread_local std::vector<Edge> edges;
  thread_local std::vector<Edge*> active;
  thread_local std::vector<int> cuts;
  edges.clear();
  int ymin = xy[1], ymax = xy[1];
  for (int i = 0; i < n; ++i) {
    int ax = xy[2 * i], ay = xy[2 * i + 1];
    int j = (i + 1) % n;
    int bx = xy[2 * j], by = xy[2 * j + 1];
    ymin = std::min(ymin, ay);
    ymax = std::max(ymax, ay);
    if (ay == by) continue;
    if (ay > by) {
      std::swap(ax, bx);
      std::swap(ay, by);
    }
    Edge e;
    e.x0 = ax;
    e.y0 = ay;
    e.y1 = by;
    const int64_t dx = static_cast<int64_t>(bx) - ax, dy = static_cast<int64_t>(by) - ay;
    e.sign = dx < 0 ? -1 : 1;
    e.divisor = 2 * dy;
    e.step_quotient = (2 * (dx < 0 ? -dx : dx)) / e.divisor;
    e.step_remainder = (2 * (dx < 0 ? -dx : dx)) % e.divisor;
    e.quotient = e.remainder = 0;
    edges.push_back(e);
  }
  // A polygon without area (all its points on one line) fills nothing:
  // only its perimeter shows it.
  {
    int i = 1;
    while (i < n && xy[2 * i] == xy[0] && xy[2 * i + 1] == xy[1]) ++i;
    if (i == n) return;
    const int64_t ux = xy[2 * i] - xy[0], uy = xy[2 * i + 1] - xy[1];
    bool flat = true;
    for (int k = i + 1; k < n && flat; ++k)
      flat = ux * (xy[2 * k + 1] - xy[1]) - uy * (xy[2 * k] - xy[0]) == 0;
    if (flat) return;
  }
  const int ytop = std::max(ymin, t.clip_y0), ybottom = std::min(ymax, t.clip_y1);
  if (ytop > ybottom) return;
  std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });
  // Plain arrays in the loop: at most one active edge and one cut per edge.
  active.resize(edges.size());
  cuts.resize(edges.size());
  Edge** const act = active.data();
  int* const cut = cuts.data();
  Edge* const edge = edges.data();
  const size_t edge_count = edges.size();
  size_t active_count = 0, next = 0;
  int first_end = INT_MAX;  // the first row on which an active edge ends
  // A solid row in replace or transparent mode is one memset (the common fill).
  const bool plain = !t.tile && (t.mode == kModeReplace || t.mode == kModeTransparent);
  uint8_t* const pixels = t.screen->pixels();
  const size_t stride = static_cast<size_t>(t.screen->width());
  int x_min = t.clip_x1 + 1, x_max = t.clip_x0 - 1, y_first = -1, y_last = -1;
  for (int y = ytop; y <= ybottom; ++y) {
    // Half-open edges, so that a vertex shared by two edges is cut once; the
    // bottom row keeps the edges that end on it (every edge active on the
    // row above it), so that a closed shape keeps its last scan line.
    // The list changes only on rows where an edge ends or starts.
    const bool last_row = y == ymax;
    if (y >= first_end && !last_row) {
      size_t kept = 0;
      first_end = INT_MAX;
      for (size_t k = 0; k < active_count; ++k)
        if (act[k]->y1 > y) {
          act[kept++] = act[k];
          first_end = std::min(first_end, act[k]->y1);
        }
      active_count = kept;
    }
    for (; next < edge_count && edge[next].y0 <= y; ++next) {
      Edge& e = edge[next];
      if (e.y1 < y || (e.y1 == y && !last_row)) continue;  // above the clip rectangle
      e.start_at(y);
      act[active_count++] = &e;
      first_end = std::min(first_end, e.y1);
    }
    if (active_count < 2) {
      for (size_t k = 0; k < active_count; ++k) act[k]->step();
      continue;
    }
    for (size_t k = 0; k < active_count; ++k) {
      cut[k] = act[k]->x();
      act[k]->step();
    }
    // The active edges stay in the order of their cuts: from one row to the
    // next only crossing edges change places, so this insertion sort seldom
    // moves anything.
    for (size_t k = 1; k < active_count; ++k) {
      const int c = cut[k];
      Edge* const e = act[k];
      size_t m = k;
      for (; m > 0 && cut[m - 1] > c; --m) {
        cut[m] = cut[m - 1];
        act[m] = act[m - 1];
      }
      cut[m] = c;
      act[m] = e;
    }
    for (size_t k = 0; k + 1 < active_count; k += 2) {
      const int a = std::max(cut[k], t.clip_x0), b = std::min(cut[k + 1], t.clip_x1);
      if (a > b) continue;
      if (plain && pattern[y & 15] == 0xFFFF) {
        std::memset(pixels + static_cast<size_t>(y) * stride + a, pixel, static_cast<size_t>(b - a + 1));
      } else if (!span_pixels(t, a, b, y, pattern, pixel)) {
        continue;
      }
      x_min = std::min(x_min, a);
      x_max = std::max(x_max, b);
      if (y_first < 0) y_first = y;
      y_last = y;
    }
  }
  // The dirty area once for the whole shape.
  if (y_first >= 0) t.screen->touch(x_min, y_first, x_max - x_min + 1, y_last - y_first + 1);
}

void raster_line(const RasterTarget& t, int x0, int y0, int x1, int y1, uint16_t& mask,
                 uint8_t pixel, bool draw_last) {
  if (!t.screen) return;
  int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
  int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  int steps = std::max(dx, dy);
  if (!draw_last && steps > 0) --steps;
  // Entirely outside the clip rectangle: only the mask moves on.
  if (std::max(x0, x1) < t.clip_x0 || std::min(x0, x1) > t.clip_x1 ||
      std::max(y0, y1) < t.clip_y0 || std::min(y0, y1) > t.clip_y1) {
    int r = (steps + 1) & 15;
    mask = static_cast<uint16_t>((mask << r) | (mask >> ((16 - r) & 15)));
    return;
  }
  const uint8_t inv = raster_all_planes();
  Screen& s = *t.screen;
  // Each step moves one pixel along the longer axis, and one along the
  // other whenever the error says so.
  const bool across = dx >= dy;
  const int major = across ? dx : dy, minor = across ? dy : dx;
  const int along_x = across ? sx : 0, along_y = across ? 0 : sy;
  const int side_x = across ? 0 : sx, side_y = across ? sy : 0;
  int x = x0, y = y0;
  int err = 2 * minor - major;
  for (int i = 0; i <= steps; ++i) {
    bool bit = mask & 0x8000;
    mask = static_cast<uint16_t>((mask << 1) | (mask >> 15));
    if (x >= t.clip_x0 && x <= t.clip_x1 && y >= t.clip_y0 && y <= t.clip_y1)
      put(s.at(x, y), t.mode, bit, pixel, inv);
    if (err > 0) {
      x += side_x;
      y += side_y;
      err -= 2 * major;
    }
    err += 2 * minor;
    x += along_x;
    y += along_y;
  }
  const int minx = std::max(std::min(x0, x1), t.clip_x0);
  const int maxx = std::min(std::max(x0, x1), t.clip_x1);
  const int miny = std::max(std::min(y0, y1), t.clip_y0);
  const int maxy = std::min(std::max(y0, y1), t.clip_y1);
  if (minx <= maxx && miny <= maxy) s.touch(minx, miny, maxx - minx + 1, maxy - miny + 1);
}

// Fill patterns: the 8 grey levels (4-row period), the 16 named patterns and
// the hatches (8-row period, or 16 rows for the wide hatches).
namespace {

const uint16_t kGrey[8][4] = {
    {0x0000, 0x4444, 0x0000, 0x1111}, {0x0000, 0x5555, 0x0000, 0x5555},
    {0x8888, 0x5555, 0x2222, 0x5555}, {0xAAAA, 0x5555, 0xAAAA, 0x5555},
    {0xAAAA, 0xDDDD, 0xAAAA, 0x7777}, {0xAAAA, 0xFFFF, 0xAAAA, 0xFFFF},
    {0xEEEE, 0xFFFF, 0xBBBB, 0xFFFF}, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF},
};

const uint16_t kNamed[16][8] = {
    {0xFFFF, 0x8080, 0x8080, 0x8080, 0xFFFF, 0x0808, 0x0808, 0x0808},
    {0x2020, 0x4040, 0x8080, 0x4141, 0x2222, 0x1414, 0x0808, 0x1010},
    {0x0000, 0x0000, 0x1010, 0x2828, 0x0000, 0x0000, 0x0101, 0x8282},
    {0x0202, 0x0202, 0xAAAA, 0x5050, 0x2020, 0x2020, 0xAAAA, 0x0505},
    {0x4040, 0x8080, 0x0000, 0x0808, 0x0404, 0x0202, 0x0000, 0x2020},
    {0x6606, 0xC6C6, 0xD8D8, 0x1818, 0x8181, 0x8DB1, 0x0C33, 0x6000},
    {0x0000, 0x0000, 0x0400, 0x0000, 0x0010, 0x0000, 0x8000, 0x0000},
    {0xF8F8, 0x6C6C, 0xC6C6, 0x8F8F, 0x1F1F, 0x3636, 0x6363, 0xF1F1},
    {0xAAAA, 0x0000, 0x8888, 0x1414, 0x2222, 0x4141, 0x8888, 0x0000},
    {0x0808, 0x0000, 0xAAAA, 0x0000, 0x0808, 0x0000, 0x8888, 0x0000},
    {0x7777, 0x9898, 0xF8F8, 0xF8F8, 0x7777, 0x8989, 0x8F8F, 0x8F8F},
    {0x8080, 0x8080, 0x4141, 0x3E3E, 0x0808, 0x0808, 0x1414, 0xE3E3},
    {0x8181, 0x4242, 0x2424, 0x1818, 0x0606, 0x0101, 0x8080, 0x8080},
    {0xF0F0, 0xF0F0, 0xF0F0, 0xF0F0, 0x0F0F, 0x0F0F, 0x0F0F, 0x0F0F},
    {0x0808, 0x1C1C, 0x3E3E, 0x7F7F, 0xFFFF, 0x7F7F, 0x3E3E, 0x1C1C},
    {0x1111, 0x2222, 0x4444, 0xFFFF, 0x8888, 0x4444, 0x2222, 0xFFFF},
};

const uint16_t kHatchNarrow[6][8] = {
    {0x0101, 0x0202, 0x0404, 0x0808, 0x1010, 0x2020, 0x4040, 0x8080},
    {0x6060, 0xC0C0, 0x8181, 0x0303, 0x0606, 0x0C0C, 0x1818, 0x3030},
    {0x4242, 0x8181, 0x8181, 0x4242, 0x2424, 0x1818, 0x1818, 0x2424},
    {0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080},
    {0xFFFF, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000, 0x0000},
    {0xFFFF, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080, 0x8080},
};

const uint16_t kHatchWide[6][16] = {
    {0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040, 0x0080, 0x0100, 0x0200, 0x0400,
     0x0800, 0x1000, 0x2000, 0x4000, 0x8000},
    {0x8003, 0x0007, 0x000E, 0x001C, 0x0038, 0x0070, 0x00E0, 0x01C0, 0x0380, 0x0700, 0x0E00,
     0x1C00, 0x3800, 0x7000, 0xE000, 0xC001},
    {0x8001, 0x4002, 0x2004, 0x1008, 0x0810, 0x0420, 0x0240, 0x0180, 0x0180, 0x0240, 0x0420,
     0x0810, 0x1008, 0x2004, 0x4002, 0x8001},
    {0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
     0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
    {0xFFFF, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    // The wide cross is a 16-pixel grid, as GEM's drawing program shows it
    // (an 8-pixel grid would be hatch 6 again).
    {0xFFFF, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000, 0x8000,
     0x8000, 0x8000, 0x8000, 0x8000, 0x8000},
};

struct PatternTables {
  uint16_t pattern[24][16];
  uint16_t hatch[12][16];
  PatternTables() {
    for (int s = 0; s < 8; ++s)
      for (int r = 0; r < 16; ++r) pattern[s][r] = kGrey[s][r & 3];
    for (int s = 0; s < 16; ++s)
      for (int r = 0; r < 16; ++r) pattern[8 + s][r] = kNamed[s][r & 7];
    for (int s = 0; s < 6; ++s)
      for (int r = 0; r < 16; ++r) hatch[s][r] = kHatchNarrow[s][r & 7];
    for (int s = 0; s < 6; ++s)
      for (int r = 0; r < 16; ++r) hatch[6 + s][r] = kHatchWide[s][r];
  }
};

const PatternTables& tables() {
  static const PatternTables t;
  return t;
}

}  // namespace

const uint16_t* raster_fill_pattern(const Workstation& ws) {
  switch (ws.fill_interior) {
    case 1:
      return kSolidPattern;
    case 2: {
      int s = (ws.fill_style >= 1 && ws.fill_style <= 24) ? ws.fill_style : 1;
      return tables().pattern[s - 1];
    }
    case 3: {
      int s = (ws.fill_style >= 1 && ws.fill_style <= 12) ? ws.fill_style : 1;
      return tables().hatch[s - 1];
    }
    case 4:
      return ws.fill_user_pattern;
    default:
      return kHollowPattern;
  }
}

}  // namespace gemrt

// The raster code shared by everything that draws on the screen: clipping,
// patterns, writing modes and spans. The VDI's output calls and the AES's
// objects go through it.
#pragma once
#include <cstdint>

namespace gemrt {

class Screen;
struct Workstation;

constexpr int kModeReplace = 1, kModeTransparent = 2, kModeXor = 3, kModeReverseTransparent = 4;

// Where a primitive draws: the screen, an inclusive clip rectangle already
// intersected with the screen, and the writing mode.
struct RasterTarget {
  Screen* screen = nullptr;
  int clip_x0 = 0, clip_y0 = 0, clip_x1 = -1, clip_y1 = -1;
  int mode = kModeReplace;
  // A fill of pixel values (a user pattern of several planes), anchored like
  // the patterns; used in replace mode in place of the pattern and colour.
  const uint8_t (*tile)[16] = nullptr;
};

// The target of a screen workstation: its clip rectangle (or the whole
// screen when clipping is off) and its writing mode.
RasterTarget raster_target(const Workstation& ws);

// The pixel value of a VDI colour index on this screen.
uint8_t raster_pixel_of(int colour_index);

// One pixel: `bit` is the source bit (1 foreground); the writing mode
// decides what happens (replace writes the background pixel 0 for a 0 bit).
void raster_plot(const RasterTarget& t, int x, int y, bool bit, uint8_t pixel);

// A horizontal span from x0 to x1 (inclusive) at y, through a 16x16 pattern
// anchored at the screen origin (row y & 15, bit 15 - (x & 15)).
void raster_span(const RasterTarget& t, int x0, int x1, int y, const uint16_t pattern[16],
                 uint8_t pixel);

// A 1-bit image (rows of `stride` bytes, most significant bit leftmost) at
// (x, y): foreground pixel where the bit is 1, background where it is 0,
// under the writing mode (transparent modes leave the other pixels alone).
void raster_bits(const RasterTarget& t, int x, int y, int w, int h, const uint8_t* bits,
                 int stride, uint8_t fg, uint8_t bg);

// The fill pattern of an interior and style (solid, pattern, hatch, user).
const uint16_t* raster_fill_pattern(const Workstation& ws);

// The all-ones and all-zeros patterns (solid and hollow interiors, solid lines).
extern const uint16_t kSolidPattern[16];
extern const uint16_t kHollowPattern[16];

// A filled rectangle between two corners given in any order (inclusive).
void raster_rect(const RasterTarget& t, int x0, int y0, int x1, int y1,
                 const uint16_t pattern[16], uint8_t pixel);

// A filled polygon of n vertices (x, y pairs), closed implicitly, filled scan
// line by scan line with the even-odd rule: every scan line is cut by the
// non-horizontal edges (each edge taken from its top row down to the row
// above its bottom, and the polygon's bottom row by the edges ending on it),
// and the pixels between pairs of cuts are filled, both cuts included. A
// polygon whose points all lie on one line fills nothing.
void raster_polygon(const RasterTarget& t, const int* xy, int n, const uint16_t pattern[16],
                    uint8_t pixel);

// A one-pixel line through the style mask. The mask is rotated one bit per
// pixel stepped, bit 15 first, carrying on in `mask` from one segment to the
// next. `draw_last` false leaves the end point out (XOR joins).
void raster_line(const RasterTarget& t, int x0, int y0, int x1, int y1, uint16_t& mask,
                 uint8_t pixel, bool draw_last = true);

// The number of pixel values of the screen less one: what XOR inverts with.
uint8_t raster_all_planes();

}  // namespace gemrt

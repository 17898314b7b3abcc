// How the SVG workstation paints: its colour table, and the attributes of a
// stroke (line style, width, ends), of an interior (hollow, solid, the
// patterns, hatches and user patterns as <pattern>s of the raster VDI's own
// bitmaps), of the writing modes and of the clip rectangle.
//
// Writing modes: replace paints a pattern's 0 bits in colour 0 and the 1
// bits in the colour; transparent paints only the 1 bits; reverse
// transparent only the 0 bits. XOR has no SVG equivalent: it is drawn in
// white with mix-blend-mode:difference, which inverts what lies below (white
// and black swap exactly; other colours become their RGB complement, which
// is the colour XOR gives on the standard palette for the full-intensity
// colours and close to it for the others). The blend is on the group of a
// run, so overlapping XOR shapes of one run invert once, not twice.
#pragma once
#include <cstdint>
#include <string>

#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"
#include "runtime/vdi/device_palette.h"
#include "runtime/vdi/svg/svg_document.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

struct SvgState {
  explicit SvgState(std::string name) : doc(std::move(name)) {}
  SvgDocument doc;
  DevicePalette palette;
};

// "#RRGGBB" of a colour index (through the pixel value, as the screen maps
// it), and of a pixel value.
std::string svg_colour(const SvgState& s, int colour_index);
std::string svg_pixel_colour(const SvgState& s, uint8_t pixel);

// The attributes of the writing mode and the clip rectangle, shared by
// every element drawn now: ` clip-path="url(#c1)"` and the XOR blend.
std::string svg_common(SvgState& s, const Workstation& ws);

// The definition key of a clip rectangle of inclusive device pixels.
std::string svg_clip_key(int x0, int y0, int x1, int y1);

// The attributes of a line in a line style: stroke, width, caps, joins and
// dashes, or ` stroke="none"` when it draws nothing in this writing mode.
// `round_caps` when both ends are round. One-pixel lines use square caps,
// so that both end pixels are covered as the raster line covers them, and
// their dashes are shortened by a pixel to make up for the caps.
std::string svg_stroke(SvgState& s, const Workstation& ws, int colour_index, uint16_t mask, int width,
                       bool round_caps);

// The fill attribute of the workstation's interior in its writing mode:
// ` fill="#..."`, ` fill="url(#p3)"` (a pattern defined on first use) or
// ` fill="none"`.
std::string svg_fill(SvgState& s, const Workstation& ws);
// A shape filled solid in a colour under the writing mode (arrow heads,
// round ends, dots); empty when the mode draws nothing for it.
std::string svg_solid(SvgState& s, const Workstation& ws, int colour_index);
// The fill and perimeter of a filled shape: the interior and, when the
// perimeter is on, a one-pixel solid line in the fill colour.
std::string svg_filled(SvgState& s, const Workstation& ws);

}  // namespace gemrt

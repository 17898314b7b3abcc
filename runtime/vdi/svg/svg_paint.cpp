// Colours, strokes, interiors, writing modes and clipping as SVG attributes.
#include "runtime/vdi/svg/svg_paint.h"

#include "format/text/decimal.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/vector_shape.h"

namespace gemrt {

namespace {

constexpr const char* kXorPaint = "#FFFFFF";

constexpr char kHexDigits[] = "0123456789ABCDEF";

// Two upper-case hex digits per channel, high nibble first: {255, 128, 0} gives "#FF8000". The
// array has no terminating zero, so the length must be passed to the string.
std::string hex(const Rgb& c) {
  const char text[7] = {'#', kHexDigits[c.r >> 4], kHexDigits[c.r & 15], kHexDigits[c.g >> 4],
                        kHexDigits[c.g & 15],     kHexDigits[c.b >> 4], kHexDigits[c.b & 15]};
  return std::string(text, sizeof text);
}

// The runs of set bits of a 16-pixel row as unit-high rectangles of a path.
void runs_path(std::string& d, const bool row[16], int y) {
  for (int x = 0; x < 16;) {
    if (!row[x]) {
      ++x;
      continue;
    }
    // `end` stops one past the last set pixel. Pixels 2 to 4 set in row 5 give "M2 5h3v1h-3z", a
    // closed box three units wide and one high.
    int end = x;
    while (end < 16 && row[end]) ++end;
    d += 'M';
    svg_number(d, x);
    d += ' ';
    svg_number(d, y);
    d += 'h';
    svg_number(d, end - x);
    d += "v1h";
    svg_number(d, x - end);
    d += 'z';
    x = end;
  }
}

// A 16x16 pattern anchored at the device origin, as the raster VDI anchors
// its patterns: `colour_of` gives the colour of each pixel ("" for none).
template <typename ColourOf>
std::string pattern(SvgState& s, const std::string& key, ColourOf colour_of) {
  // The key must hold everything `colour_of` depends on. `define` runs this lambda only for a new
  // key; a later call with the same key gets the earlier id, whatever its own `colour_of` would
  // return.
  return s.doc.define(key, "p", [&](std::string& out, const std::string& id) {
    int tile_w = 16, tile_h = 16;
    // Neither size may exceed 16, as the rows below are arrays of 16.
    smallest_tile([&](int x0, int y0, int x1, int y1) { return colour_of(x0, y0) == colour_of(x1, y1); }, tile_w,
                  tile_h);
    // Pixel centres lie on whole coordinates, so pixel 0 spans -0.5 to 0.5. Moving the tile by
    // half a unit puts the unit squares of its paths exactly over device pixels.
    out += "<pattern id=\"" + id + "\" patternUnits=\"userSpaceOnUse\" x=\"-0.5\" y=\"-0.5\" width=\"";
    svg_number(out, tile_w);
    out += "\" height=\"";
    svg_number(out, tile_h);
    out += "\">";
    // One path per colour, in the order the colours first appear.
    std::string colours[256];
    int count = 0;
    for (int y = 0; y < tile_h; ++y)
      for (int x = 0; x < tile_w; ++x) {
        const std::string c = colour_of(x, y);
        if (c.empty()) continue;
        bool seen = false;
        for (int i = 0; i < count && !seen; ++i) seen = colours[i] == c;
        // A tile has at most 16 * 16 = 256 pixels, so the array has room for a different colour in
        // each.
        if (!seen && count < 256) colours[count++] = c;
      }
    for (int i = 0; i < count; ++i) {
      std::string d;
      for (int y = 0; y < tile_h; ++y) {
        // Columns from `tile_w` on stay false, which ends the last run at the tile's edge although
        // `runs_path` scans all 16.
        bool row[16] = {};
        for (int x = 0; x < tile_w; ++x) row[x] = colour_of(x, y) == colours[i];
        runs_path(d, row, y);
      }
      out += "<path shape-rendering=\"crispEdges\" stroke=\"none\" fill=\"" + colours[i] + "\" d=\"" + d + "\"/>";
    }
    out += "</pattern>";
  });
}

// The kind letter keeps equal bits under different writing modes apart. The 64 hex digits have a
// fixed length, so colours appended by the caller cannot be confused with them.
std::string pattern_key(const char* kind, const uint16_t bits[16]) {
  std::string key = kind;
  for (int i = 0; i < 16; ++i)
    for (int shift = 12; shift >= 0; shift -= 4) key += kHexDigits[(bits[i] >> shift) & 15];
  return key;
}

// Bit 15 is the leftmost pixel, and coordinates wrap every 16: x = 17 reads column 1, which is bit
// 14.
bool bit_of(const uint16_t bits[16], int x, int y) { return (bits[y & 15] >> (15 - (x & 15))) & 1; }

}  // namespace

std::string svg_pixel_colour(const SvgState& s, uint8_t pixel) { return hex(s.palette.colours[pixel & 15]); }

std::string svg_colour(const SvgState& s, int colour_index) { return hex(s.palette.of_index(colour_index)); }

std::string svg_clip_key(int x0, int y0, int x1, int y1) {
  // Four letters, then four times a space and a number: 8 + 4 * kDecimalMaxChars. There is no
  // terminator; the end pointer gives the length.
  char key[5 + 4 * kDecimalMaxChars + 3];
  char* p = key;
  for (const char c : {'c', 'l', 'i', 'p'}) *p++ = c;
  for (const int v : {x0, y0, x1, y1}) {
    *p++ = ' ';
    p = write_decimal(v, p);
  }
  return std::string(key, p);
}

std::string svg_common(SvgState& s, const Workstation& ws) {
  std::string out;
  if (ws.clip_on) {
    // `svg_bit_image` uses the same key and writes the same element, so equal rectangles share one
    // clipPath. `define` may close the open group, so this function has to run before `group`.
    const std::string id = s.doc.define(svg_clip_key(ws.clip_x0, ws.clip_y0, ws.clip_x1, ws.clip_y1), "c", [&](std::string& d, const std::string& name) {
      d += "<clipPath id=\"" + name + "\"><rect x=\"";
      svg_number(d, ws.clip_x0 - 0.5);
      d += "\" y=\"";
      svg_number(d, ws.clip_y0 - 0.5);
      d += "\" width=\"";
      // Both edges are inclusive: 10 to 19 gives x = 9.5 and width 10.
      svg_number(d, ws.clip_x1 - ws.clip_x0 + 1);
      d += "\" height=\"";
      svg_number(d, ws.clip_y1 - ws.clip_y0 + 1);
      d += "\"/></clipPath>";
    });
    out += " clip-path=\"url(#" + id + ")\"";
  }
  if (vector_mode(ws) == kModeXor) out += " style=\"mix-blend-mode:difference\"";
  return out;
}

std::string svg_stroke(SvgState& s, const Workstation& ws, int colour_index, uint16_t mask, int width,
                       bool round_caps) {
  const int mode = vector_mode(ws);
  if (width > 1) mask = 0xFFFF;  // wide lines are solid
  // This mode paints the 0 bits, so the mask is inverted. It comes after the widening above: a
  // solid or wide line goes from 0xFFFF to 0 and draws nothing.
  if (mode == kModeReverseTransparent) mask = static_cast<uint16_t>(~mask);
  if (mask == 0) return " stroke=\"none\"";
  std::string out = " stroke=\"";
  out += mode == kModeXor ? kXorPaint : svg_colour(s, colour_index);
  out += "\"";
  if (width != 1) {
    out += " stroke-width=\"";
    svg_number(out, width);
    out += "\"";
  }
  // One-pixel lines take the document's square caps.
  if (width > 1) out += round_caps ? " stroke-linecap=\"round\"" : " stroke-linecap=\"butt\"";
  const LineDashes dashes = line_dashes(mask);
  if (!dashes.lengths.empty()) {
    out += " stroke-dasharray=\"";
    for (size_t i = 0; i < dashes.lengths.size(); ++i) {
      if (i) out += ' ';
      svg_number(out, dashes.lengths[i]);
    }
    out += "\"";
    if (dashes.offset != 0) {
      out += " stroke-dashoffset=\"";
      svg_number(out, dashes.offset);
      out += "\"";
    }
  }
  return out;
}

std::string svg_fill(SvgState& s, const Workstation& ws) {
  const int mode = vector_mode(ws);
  const std::string colour = svg_colour(s, ws.fill_color);
  const std::string background = svg_colour(s, 0);
  if (ws.fill_interior == 4 && ws.fill_user_planes > 1 && mode == kModeReplace) {
    // A pattern of several planes: its own pixel values.
    std::string key = "tile ";
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) key += static_cast<char>('A' + (ws.fill_user_tile[y][x] & 15));
    // The colours belong in the key as well: after a palette change the same pixel values need a
    // new definition.
    for (int i = 0; i < 16; ++i) key += svg_pixel_colour(s, static_cast<uint8_t>(i));
    return " fill=\"url(#" +
           pattern(s, key, [&](int x, int y) { return svg_pixel_colour(s, ws.fill_user_tile[y][x]); }) + ")\"";
  }
  const uint16_t* bits = raster_fill_pattern(ws);
  // At most one of these survives the loop; when neither does, the fill needs a real pattern.
  bool solid = true, hollow = true;
  for (int i = 0; i < 16; ++i) {
    solid = solid && bits[i] == 0xFFFF;
    hollow = hollow && bits[i] == 0;
  }
  // Keep the leading space and exact spelling: `paints` in svg_shapes.cpp searches for `
  // fill="none"` to leave out invisible elements.
  auto plain = [](const std::string& c) { return " fill=\"" + c + "\""; };
  switch (mode) {
    case kModeTransparent:
      if (solid) return plain(colour);
      if (hollow) return plain("none");
      return " fill=\"url(#" + pattern(s, pattern_key("t", bits) + colour, [&](int x, int y) {
               return bit_of(bits, x, y) ? colour : std::string();
             }) + ")\"";
    case kModeReverseTransparent:
      if (solid) return plain("none");
      if (hollow) return plain(colour);
      return " fill=\"url(#" + pattern(s, pattern_key("r", bits) + colour, [&](int x, int y) {
               return bit_of(bits, x, y) ? std::string() : colour;
             }) + ")\"";
    case kModeXor:
      if (solid) return plain(kXorPaint);
      if (hollow) return plain("none");
      // The paint is fixed here, so the key carries no colour and all fill colours share the
      // pattern.
      return " fill=\"url(#" + pattern(s, pattern_key("x", bits), [&](int x, int y) {
               return bit_of(bits, x, y) ? std::string(kXorPaint) : std::string();
             }) + ")\"";
    default:
      if (solid) return plain(colour);
      if (hollow) return plain(background);
      // Both colours are painted, so both are in the key.
      return " fill=\"url(#" + pattern(s, pattern_key("o", bits) + colour + background, [&](int x, int y) {
               return bit_of(bits, x, y) ? colour : background;
             }) + ")\"";
  }
}

// A solid shape has only 1 bits, so reverse transparent yields an empty string, which callers test
// to skip the element. The clip and blend are not included; callers put `svg_common` in front.
std::string svg_solid(SvgState& s, const Workstation& ws, int colour_index) {
  switch (vector_mode(ws)) {
    case kModeReverseTransparent: return "";
    case kModeXor: return std::string(" fill=\"") + kXorPaint + "\" stroke=\"none\"";
    default: return " fill=\"" + svg_colour(s, colour_index) + "\" stroke=\"none\"";
  }
}

std::string svg_filled(SvgState& s, const Workstation& ws) {
  std::string out = svg_fill(s, ws);
  // The perimeter follows the writing mode too: in reverse transparent its solid mask inverts to 0
  // and the stroke becomes "none".
  out += ws.fill_perimeter ? svg_stroke(s, ws, ws.fill_color, 0xFFFF, 1, false) : " stroke=\"none\"";
  return out;
}

}  // namespace gemrt

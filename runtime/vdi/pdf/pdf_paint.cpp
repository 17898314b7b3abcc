// Colours, strokes, interiors, writing modes, clipping and paths in the
// page's content.
#include "runtime/vdi/pdf/pdf_paint.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "runtime/vdi/raster/raster.h"

namespace gemrt {

namespace {

// Appends operators for colours, patterns, clips and paths to the page's content. A shape is drawn
// between pdf_begin, which may save the graphics state for a clip or the XOR blend, and pdf_end,
// which restores it; in between, a paint call sets the stroke or fill, and the caller draws with
// it only when it returns true. PdfState::paint mirrors what the content has set, so that an
// unchanged paint is not written again, and it must be saved and restored along with the graphics
// state. Pixel centres lie at whole device coordinates, hence the half-unit offsets of rectangles.
constexpr double kPi = 3.14159265358979323846;
const Rgb kXorPaint{255, 255, 255};

// Bit 15 is the leftmost pixel: x = 0 shifts by 15, x = 15 by 0. Both coordinates wrap at 16.
bool bit_of(const uint16_t bits[16], int x, int y) { return (bits[y & 15] >> (15 - (x & 15))) & 1; }

std::string rgb_operator(const Rgb& c, const char* op) {
  std::string out;
  pdf_numbers(out, {c.r / 255.0, c.g / 255.0, c.b / 255.0});
  return out + op;
}

bool same(const Rgb& a, const Rgb& b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

void set_fill(PdfState& s, const std::string& op) {
  // Colours and patterns share this one record, so either replaces the other. A q or Q written
  // without keeping s.paint in step would make this test skip an operator that is needed.
  if (s.paint.fill == op) return;
  s.paint.fill = op;
  s.doc.writer().content() += op + "\n";
}

// A 16x16 pattern anchored at the device origin, as the raster VDI anchors
// its patterns, as a repeating tile of its smallest size (a PDF tiling
// pattern): `colour_of` gives each pixel's colour and whether it is
// painted. Set as the fill.
template <typename ColourOf>
void set_tiled(PdfState& s, const std::string& key, ColourOf colour_of) {
  // The key has to cover whatever colour_of depends on: a tile found here is used without asking
  // for its pixels again.
  auto found = s.tiles.find(key);
  if (found == s.tiles.end()) {
    int w = 16, h = 16;
    smallest_tile(
        [&](int x0, int y0, int x1, int y1) {
          Rgb a, b;
          // Two unpainted pixels match whatever their colours; painted ones must agree in colour
          // too.
          const bool pa = colour_of(x0, y0, a), pb = colour_of(x1, y1, b);
          return pa == pb && (!pa || same(a, b));
        },
        w, h);
    // Vectors, each run of a colour in a row one rectangle: readers draw a
    // tile of rectangles on the pixel grid as crisply as the screen does,
    // where an image tile is resampled.
    std::string drawing, colour;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        Rgb c;
        if (!colour_of(x, y, c)) {
          ++x;
          continue;
        }
        // For a row 0xF0F0 painted in one colour on a tile 8 wide, the run from x = 0 ends at 4
        // and gives one rectangle 4 wide; the clear pixels 4 to 7 are then stepped over one by
        // one.
        int end = x + 1;
        Rgb next;
        while (end < w && colour_of(end, y, next) && same(next, c)) ++end;
        const std::string op = rgb_operator(c, "rg");
        if (op != colour) drawing += op + "\n";
        colour = op;
        pdf_numbers(drawing, {double(x), double(y), double(end - x)});
        drawing += "1 re f\n";
        x = end;
      }
    found = s.tiles.emplace(key, PdfTile{w, h, drawing}).first;
  }
  // Pixel (0, 0) of the tile covers device pixel (0, 0).
  const PdfMatrix tile_to_page = PdfMatrix{1, 0, 0, 1, -0.5, -0.5}.then(s.doc.device_to_page());
  // Asked for even when the tile was cached, because the writer also has to list the pattern among
  // the current page's resources.
  const std::string name = s.doc.writer().pattern(key, found->second.w, found->second.h, found->second.drawing, tile_to_page);
  set_fill(s, "/Pattern cs " + name + " scn");
}

// The kind keeps modes apart that paint different pixels from the same bits: "t" paints the 1
// bits, "r" the 0 bits. The colours are part of the key because the tile's drawing has them
// written in.
std::string pattern_key(const char* kind, const uint16_t bits[16], const Rgb& a, const Rgb& b) {
  std::string key = kind;
  char text[16];
  for (int i = 0; i < 16; ++i) {
    std::snprintf(text, sizeof text, "%04X", bits[i]);
    key += text;
  }
  for (const Rgb& c : {a, b}) {
    std::snprintf(text, sizeof text, "%02X%02X%02X", c.r, c.g, c.b);
    key += text;
  }
  return key;
}

}  // namespace

void pdf_fill_rgb(PdfState& s, const Rgb& c) { set_fill(s, rgb_operator(c, "rg")); }

void pdf_stroke_rgb(PdfState& s, const Rgb& c) {
  const std::string op = rgb_operator(c, "RG");
  if (s.paint.stroke == op) return;
  s.paint.stroke = op;
  s.doc.writer().content() += op + "\n";
}

std::string& pdf_begin(PdfState& s, const Workstation& ws) {
  std::string& c = s.doc.writer().content();
  // A clip rectangle that covers the whole device cuts nothing off, so it is left out; the paint
  // then carries over from shape to shape.
  const bool clip = ws.clip_on && (ws.clip_x0 > 0 || ws.clip_y0 > 0 || ws.clip_x1 < ws.max_x || ws.clip_y1 < ws.max_y);
  const bool xor_mode = vector_mode(ws) == kModeXor;
  s.wrapped = clip || xor_mode;
  if (!s.wrapped) return c;
  // Kept before the q, so that pdf_end can put the record back to what Q restores in the reader.
  s.saved = s.paint;
  c += "q ";
  if (clip) {
    // The corners are inclusive pixels: x from 10 to 19 becomes 9.5 with a width of 10.
    pdf_rectangle(c, ws.clip_x0 - 0.5, ws.clip_y0 - 0.5, ws.clip_x1 - ws.clip_x0 + 1, ws.clip_y1 - ws.clip_y0 + 1);
    c += "W n ";
  }
  if (xor_mode) c += s.doc.writer().graphics_state(1, true) + " gs";
  c += "\n";
  return c;
}

void pdf_end(PdfState& s) {
  // Whoever sets s.wrapped after pdf_begin must have written a q and filled s.saved, as this
  // writes the matching Q.
  if (s.wrapped) {
    s.doc.writer().content() += "Q\n";
    s.paint = s.saved;
    s.wrapped = false;
  }
  s.doc.writer().drawing();
}

void pdf_rectangle(std::string& c, double x, double y, double w, double h) {
  pdf_numbers(c, {x, y, w, h});
  c += "re ";
}

void pdf_path(std::string& c, const VectorPath& path) {
  // Whether the path has a current point yet; a line or curve operator is invalid without one, so
  // the first step becomes a move.
  bool at_point = false;
  auto point = [&](double x, double y, const char* op) {
    pdf_numbers(c, {x, y});
    c += op;
    c += ' ';
  };
  for (const VectorStep& st : path) {
    switch (st.kind) {
      case VectorStep::kMove:
        point(st.x, st.y, "m");
        at_point = true;
        break;
      case VectorStep::kLine:
        point(st.x, st.y, at_point ? "l" : "m");
        at_point = true;
        break;
      case VectorStep::kClose:
        c += "h ";
        break;
      case VectorStep::kArc: {
        const VectorArc& a = st.arc;
        // An arc without a radius in either direction has no curve to draw and is replaced by a
        // line to the step's own point.
        if (a.rx <= 0 || a.ry <= 0) {
          point(st.x, st.y, at_point ? "l" : "m");
          at_point = true;
          break;
        }
        // Counter-clockwise on the screen is towards smaller angles in the
        // device's space, whose y runs down. Cubic pieces of at most a
        // quarter turn each.
        const double from = -a.from * kPi / 1800.0, sweep = -a.span * kPi / 1800.0;
        // Angles come in tenths of a degree: 3600 gives exactly 4 pieces, 1000 gives 2. The small
        // subtraction keeps a rounding error from adding a piece to an exact multiple of a quarter
        // turn, and a span of 0 still gets one piece.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweep) / (kPi / 2) - 1e-9)));
        // The length of the control arms relative to the radius, about 0.5523 for a quarter turn.
        // It takes the sign of step, so the same formulas serve both directions.
        const double step = sweep / pieces, k = 4.0 / 3.0 * std::tan(step / 4);
        auto at = [&](double t, double& x, double& y) { x = a.cx + a.rx * std::cos(t), y = a.cy + a.ry * std::sin(t); };
        double x0, y0;
        at(from, x0, y0);
        point(x0, y0, at_point ? "l" : "m");
        at_point = true;
        for (int i = 0; i < pieces; ++i) {
          const double t0 = from + i * step, t1 = t0 + step;
          double x1, y1;
          at(t1, x1, y1);
          // Each control point lies on the tangent at its end of the piece: forward from the
          // start, back from the end.
          pdf_numbers(c, {x0 - k * a.rx * std::sin(t0), y0 + k * a.ry * std::cos(t0), x1 + k * a.rx * std::sin(t1),
                          y1 - k * a.ry * std::cos(t1), x1, y1});
          c += "c ";
          x0 = x1, y0 = y1;
        }
        break;
      }
    }
  }
}

bool pdf_stroke_paint(PdfState& s, const Workstation& ws, int colour_index, uint16_t mask, int width, bool round_caps) {
  const int mode = vector_mode(ws);
  if (width > 1) mask = 0xFFFF;  // wide lines are solid
  // Comes after the widening on purpose: a wide line's mask is 0xFFFF, inverts to 0, and so draws
  // nothing in this mode.
  if (mode == kModeReverseTransparent) mask = static_cast<uint16_t>(~mask);
  if (mask == 0) return false;
  pdf_stroke_rgb(s, mode == kModeXor ? kXorPaint : s.palette.of_index(colour_index));
  std::string& c = s.doc.writer().content();
  // PDF's cap numbers: 0 ends flat at the point, 1 is round, 2 is square and reaches half the
  // width further.
  const int cap = width > 1 ? (round_caps ? 1 : 0) : 2;
  const int join = 1;  // the screen's pen at every joint
  if (s.paint.width != width) {
    s.paint.width = width;
    c += std::to_string(width) + " w ";
  }
  if (s.paint.cap != cap) {
    s.paint.cap = cap;
    c += std::to_string(cap) + " J ";
  }
  if (s.paint.join != join) {
    s.paint.join = join;
    c += std::to_string(join) + " j ";
  }
  const LineDashes dashes = line_dashes(mask);
  std::string dash = "[";
  for (double d : dashes.lengths) {
    pdf_number(dash, d);
    dash += ' ';
  }
  dash += "] ";
  // A mask without dash lengths gives "[] 0 d", PDF's solid line. The offset is part of the
  // compared string, so a shifted dash counts as a change.
  pdf_number(dash, dashes.lengths.empty() ? 0 : dashes.offset);
  dash += " d ";
  if (s.paint.dash != dash) {
    s.paint.dash = dash;
    c += dash;
  }
  return true;
}

bool pdf_fill_paint(PdfState& s, const Workstation& ws) {
  const int mode = vector_mode(ws);
  const Rgb colour = s.palette.of_index(ws.fill_color);
  const Rgb background = s.palette.of_index(0);
  if (ws.fill_interior == 4 && ws.fill_user_planes > 1 && mode == kModeReplace) {
    // A pattern of several planes: its own pixel values.
    std::string key = "tile ";
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) key += static_cast<char>('A' + (ws.fill_user_tile[y][x] & 15));
    // The tile is drawn in resolved colours, so a changed palette has to lead to a new tile.
    for (const Rgb& c : s.palette.colours) key += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
    set_tiled(s, key, [&](int x, int y, Rgb& c) {
      c = s.palette.colours[ws.fill_user_tile[y][x] & 15];
      return true;
    });
    return true;
  }
  const uint16_t* bits = raster_fill_pattern(ws);
  // Uniform patterns are recognised so that they become a plain colour or nothing at all instead
  // of a tile.
  bool solid = true, hollow = true;
  for (int i = 0; i < 16; ++i) {
    solid = solid && bits[i] == 0xFFFF;
    hollow = hollow && bits[i] == 0;
  }
  switch (mode) {
    case kModeTransparent:
      if (hollow) return false;
      if (solid) break;
      set_tiled(s, pattern_key("t", bits, colour, colour), [&](int x, int y, Rgb& c) {
        c = colour;
        return bit_of(bits, x, y);
      });
      return true;
    case kModeReverseTransparent:
      if (solid) return false;
      // With every bit 0 this mode paints every pixel, so it leaves the switch for the plain
      // colour at the end.
      if (hollow) break;
      set_tiled(s, pattern_key("r", bits, colour, colour), [&](int x, int y, Rgb& c) {
        c = colour;
        return !bit_of(bits, x, y);
      });
      return true;
    case kModeXor:
      if (hollow) return false;
      if (solid) {
        pdf_fill_rgb(s, kXorPaint);
        return true;
      }
      set_tiled(s, pattern_key("x", bits, kXorPaint, kXorPaint), [&](int x, int y, Rgb& c) {
        c = kXorPaint;
        return bit_of(bits, x, y);
      });
      return true;
    default:
      // Replace covers what lies below even with an empty pattern, in colour 0.
      if (hollow) {
        pdf_fill_rgb(s, background);
        return true;
      }
      if (solid) break;
      set_tiled(s, pattern_key("o", bits, colour, background), [&](int x, int y, Rgb& c) {
        c = bit_of(bits, x, y) ? colour : background;
        return true;
      });
      return true;
  }
  pdf_fill_rgb(s, colour);
  return true;
}

bool pdf_solid_paint(PdfState& s, const Workstation& ws, int colour_index) {
  switch (vector_mode(ws)) {
    // A solid shape has no 0 bits, the only ones this mode paints.
    case kModeReverseTransparent: return false;
    case kModeXor: pdf_fill_rgb(s, kXorPaint); return true;
    default: pdf_fill_rgb(s, s.palette.of_index(colour_index)); return true;
  }
}

void pdf_fill_shape(PdfState& s, const Workstation& ws, const std::string& path) {
  const bool fill = pdf_fill_paint(s, ws);
  // Both paints are set before the path goes out, as PDF allows no colour or line operators
  // between a path and the operator that paints it.
  const bool stroke = ws.fill_perimeter && pdf_stroke_paint(s, ws, ws.fill_color, 0xFFFF, 1, false);
  if (!fill && !stroke) return;
  std::string& c = s.doc.writer().content();
  c += path;
  // The starred operators fill by the even-odd rule: where a path overlaps itself twice, the area
  // stays empty.
  c += fill && stroke ? "B*\n" : fill ? "f*\n" : "S\n";
}

void pdf_paint_image(PdfState& s, const PdfImage& image, double left, double top, double width, double height) {
  if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return;
  const std::string name = s.doc.writer().image(image);
  std::string& c = s.doc.writer().content();
  // The image's unit square, its first row at the top.
  c += "q ";
  // The negative height turns the image over: its top edge, y = 1 in the unit square, lands at top
  // - 0.5, and y = 0 lands height below. The q and Q around it undo the matrix and leave s.paint
  // valid, since no paint is set between them.
  pdf_numbers(c, {width, 0, 0, -height, left - 0.5, top - 0.5 + height});
  c += "cm " + name + " Do Q\n";
}

}  // namespace gemrt

// Colours, strokes, interiors, writing modes and clipping on cairo.
#include "runtime/vdi/pdf/pdf_paint.h"

#include <cstdio>
#include <vector>

#include "runtime/vdi/raster/raster.h"

namespace gemrt {

namespace {

constexpr double kPi = 3.14159265358979323846;
const Rgb kXorPaint{255, 255, 255};

bool bit_of(const uint16_t bits[16], int x, int y) { return (bits[y & 15] >> (15 - (x & 15))) & 1; }

// A 16x16 pattern anchored at the device origin, as the raster VDI anchors
// its patterns, as a repeating tile of its smallest size (a PDF tiling
// pattern): `colour_of` gives each pixel's colour and whether it is
// painted.
template <typename ColourOf>
cairo_pattern_t* tiled(PdfState& s, const std::string& key, ColourOf colour_of) {
  cairo_surface_t*& tile = s.tiles[key];
  if (!tile) {
    int w = 16, h = 16;
    smallest_tile(
        [&](int x0, int y0, int x1, int y1) {
          Rgb a, b;
          const bool pa = colour_of(x0, y0, a), pb = colour_of(x1, y1, b);
          return pa == pb && (!pa || (a.r == b.r && a.g == b.g && a.b == b.b));
        },
        w, h);
    // Vectors, each run of a colour in a row one rectangle: readers draw a
    // tile of rectangles on the pixel grid as crisply as the screen does,
    // where an image tile is resampled.
    const cairo_rectangle_t extents = {0, 0, double(w), double(h)};
    tile = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
    cairo_t* cr = cairo_create(tile);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w;) {
        Rgb c;
        if (!colour_of(x, y, c)) {
          ++x;
          continue;
        }
        int end = x + 1;
        Rgb next;
        while (end < w && colour_of(end, y, next) && next.r == c.r && next.g == c.g && next.b == c.b) ++end;
        pdf_set_rgb(cr, c);
        cairo_rectangle(cr, x, y, end - x, 1);
        cairo_fill(cr);
        x = end;
      }
    cairo_destroy(cr);
  }
  cairo_pattern_t* p = cairo_pattern_create_for_surface(tile);
  cairo_pattern_set_extend(p, CAIRO_EXTEND_REPEAT);
  // Pixel (0, 0) of the tile covers device pixel (0, 0).
  cairo_matrix_t m;
  cairo_matrix_init_translate(&m, 0.5, 0.5);
  cairo_pattern_set_matrix(p, &m);
  return p;
}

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

void set_pattern(cairo_t* cr, cairo_pattern_t* p) {
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

}  // namespace

PdfState::~PdfState() {
  for (auto& [key, tile] : tiles) cairo_surface_destroy(tile);
}

void pdf_set_rgb(cairo_t* cr, const Rgb& c) { cairo_set_source_rgb(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0); }

cairo_t* pdf_begin(PdfState& s, const Workstation& ws) {
  cairo_t* cr = s.doc.context();
  cairo_save(cr);
  if (ws.clip_on) {
    cairo_rectangle(cr, ws.clip_x0 - 0.5, ws.clip_y0 - 0.5, ws.clip_x1 - ws.clip_x0 + 1, ws.clip_y1 - ws.clip_y0 + 1);
    cairo_clip(cr);
  }
  if (vector_mode(ws) == kModeXor) cairo_set_operator(cr, CAIRO_OPERATOR_DIFFERENCE);
  return cr;
}

void pdf_end(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_restore(cr);
}

void pdf_path(cairo_t* cr, const VectorPath& path) {
  for (const VectorStep& st : path) {
    switch (st.kind) {
      case VectorStep::kMove: cairo_move_to(cr, st.x, st.y); break;
      case VectorStep::kLine: cairo_line_to(cr, st.x, st.y); break;
      case VectorStep::kClose: cairo_close_path(cr); break;
      case VectorStep::kArc: {
        const VectorArc& a = st.arc;
        if (a.rx <= 0 || a.ry <= 0) {
          cairo_line_to(cr, st.x, st.y);
          break;
        }
        // Counter-clockwise on the screen is towards smaller angles in
        // cairo's space, whose y runs down.
        cairo_save(cr);
        cairo_translate(cr, a.cx, a.cy);
        cairo_scale(cr, a.rx, a.ry);
        const double from = -a.from * kPi / 1800.0, to = -(a.from + a.span) * kPi / 1800.0;
        if (a.span >= 0)
          cairo_arc_negative(cr, 0, 0, 1, from, to);
        else
          cairo_arc(cr, 0, 0, 1, from, to);
        cairo_restore(cr);
        break;
      }
    }
  }
}

bool pdf_stroke_paint(PdfState& s, cairo_t* cr, const Workstation& ws, int colour_index, uint16_t mask, int width,
                      bool round_caps) {
  const int mode = vector_mode(ws);
  if (width > 1) mask = 0xFFFF;  // wide lines are solid
  if (mode == kModeReverseTransparent) mask = static_cast<uint16_t>(~mask);
  if (mask == 0) return false;
  pdf_set_rgb(cr, mode == kModeXor ? kXorPaint : s.palette.of_index(colour_index));
  cairo_set_line_width(cr, width);
  if (width > 1) {
    cairo_set_line_cap(cr, round_caps ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, round_caps ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  } else {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  }
  const LineDashes dashes = line_dashes(mask);
  if (!dashes.lengths.empty()) {
    std::vector<double> d(dashes.lengths.begin(), dashes.lengths.end());
    cairo_set_dash(cr, d.data(), static_cast<int>(d.size()), dashes.offset);
  } else {
    cairo_set_dash(cr, nullptr, 0, 0);
  }
  return true;
}

bool pdf_fill_paint(PdfState& s, cairo_t* cr, const Workstation& ws) {
  const int mode = vector_mode(ws);
  const Rgb colour = s.palette.of_index(ws.fill_color);
  const Rgb background = s.palette.of_index(0);
  if (ws.fill_interior == 4 && ws.fill_user_planes > 1 && mode == kModeReplace) {
    // A pattern of several planes: its own pixel values.
    std::string key = "tile ";
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) key += static_cast<char>('A' + (ws.fill_user_tile[y][x] & 15));
    for (const Rgb& c : s.palette.colours) key += std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ";";
    set_pattern(cr, tiled(s, key, [&](int x, int y, Rgb& c) {
                  c = s.palette.colours[ws.fill_user_tile[y][x] & 15];
                  return true;
                }));
    return true;
  }
  const uint16_t* bits = raster_fill_pattern(ws);
  bool solid = true, hollow = true;
  for (int i = 0; i < 16; ++i) {
    solid = solid && bits[i] == 0xFFFF;
    hollow = hollow && bits[i] == 0;
  }
  switch (mode) {
    case kModeTransparent:
      if (hollow) return false;
      if (solid) break;
      set_pattern(cr, tiled(s, pattern_key("t", bits, colour, colour), [&](int x, int y, Rgb& c) {
                    c = colour;
                    return bit_of(bits, x, y);
                  }));
      return true;
    case kModeReverseTransparent:
      if (solid) return false;
      if (hollow) break;
      set_pattern(cr, tiled(s, pattern_key("r", bits, colour, colour), [&](int x, int y, Rgb& c) {
                    c = colour;
                    return !bit_of(bits, x, y);
                  }));
      return true;
    case kModeXor:
      if (hollow) return false;
      if (solid) {
        pdf_set_rgb(cr, kXorPaint);
        return true;
      }
      set_pattern(cr, tiled(s, pattern_key("x", bits, kXorPaint, kXorPaint), [&](int x, int y, Rgb& c) {
                    c = kXorPaint;
                    return bit_of(bits, x, y);
                  }));
      return true;
    default:
      if (hollow) {
        pdf_set_rgb(cr, background);
        return true;
      }
      if (solid) break;
      set_pattern(cr, tiled(s, pattern_key("o", bits, colour, background), [&](int x, int y, Rgb& c) {
                    c = bit_of(bits, x, y) ? colour : background;
                    return true;
                  }));
      return true;
  }
  pdf_set_rgb(cr, colour);
  return true;
}

bool pdf_solid_paint(const PdfState& s, cairo_t* cr, const Workstation& ws, int colour_index) {
  switch (vector_mode(ws)) {
    case kModeReverseTransparent: return false;
    case kModeXor: pdf_set_rgb(cr, kXorPaint); return true;
    default: pdf_set_rgb(cr, s.palette.of_index(colour_index)); return true;
  }
}

void pdf_fill_shape(PdfState& s, cairo_t* cr, const Workstation& ws) {
  if (pdf_fill_paint(s, cr, ws)) cairo_fill_preserve(cr);
  if (ws.fill_perimeter && pdf_stroke_paint(s, cr, ws, ws.fill_color, 0xFFFF, 1, false)) cairo_stroke_preserve(cr);
  cairo_new_path(cr);
}

void pdf_paint_image(cairo_t* cr, cairo_surface_t* image, double left, double top, double w, double h) {
  const int iw = cairo_image_surface_get_width(image), ih = cairo_image_surface_get_height(image);
  if (iw <= 0 || ih <= 0 || w <= 0 || h <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, left - 0.5, top - 0.5);
  cairo_scale(cr, w / iw, h / ih);
  cairo_set_source_surface(cr, image, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_rectangle(cr, 0, 0, iw, ih);
  cairo_fill(cr);
  cairo_restore(cr);
}

}  // namespace gemrt

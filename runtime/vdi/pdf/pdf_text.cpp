// Graphic text and justified text as PDF text in embedded fonts: a reader
// can search and copy the picture's words. The string is laid out by the
// raster VDI's own text code, so that it covers the box the screen would:
// the reference point, the baseline and each character's pen position come
// from the layout, and each glyph is placed at its character's pen. The
// system font is drawn in a monospaced face stretched to its cells, outline
// faces in the face the screen uses. A character no face holds is shown as
// the replacement glyph and still copied as itself.
#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <bit>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "format/text/utf8.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/font_cp437.h"
#include "runtime/vdi/font_files.h"
#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/pdf/pdf_calls.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/text.h"

namespace gemrt {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";

// The glyph of a code point in the scaled font: the replacement glyph (or
// a question mark) for one the face does not hold.
unsigned long glyph_of(FT_Face ft, uint32_t code) {
  if (FT_UInt g = FT_Get_Char_Index(ft, code)) return g;
  if (FT_UInt g = FT_Get_Char_Index(ft, 0xFFFD)) return g;
  return FT_Get_Char_Index(ft, '?');
}

// The string of a text call (vdi_text_call) at its point.
void text_at(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  const TextFont font = TextFont::for_workstation(ws);
  const TextCall call = vdi_text_call(ws, font, pb);
  const std::vector<uint8_t>& chars = call.chars;
  const std::vector<int>& extra = call.extra;
  const int x = call.x, y = call.y;
  if (chars.empty()) return;
  const TextLayout layout = text_geometry(font, chars, ws.text_effects, extra);
  if (layout.width <= 0 || layout.height <= 0) return;
  int ref_x = 0, ref_y = 0;
  reference_point(layout, font.metrics(), ws.text_h_align, ws.text_v_align, ref_x, ref_y);
  const double left = x - ref_x - 0.5, top = y - ref_y - 0.5;
  const int mode = vector_mode(ws);
  const int effects = ws.text_effects;
  const FaceNames names = font.names();

  cairo_t* cr = pdf_begin(s, ws);
  if (ws.text_rotation) {
    // Turned about the reference point, as the raster VDI turns it.
    cairo_translate(cr, x, y);
    cairo_rotate(cr, -ws.text_rotation * kPi / 1800.0);
    cairo_translate(cr, -x, -y);
  }
  if (mode == kModeReplace || mode == kModeReverseTransparent) {
    // The whole box of the cells behind the letters.
    pdf_set_rgb(cr, s.palette.of_index(mode == kModeReplace ? 0 : ws.text_color));
    cairo_rectangle(cr, left, top, layout.width, layout.height);
    cairo_fill(cr);
  }

  const bool system = names.family.empty();
  cairo_set_font_face(cr, pdf_face(system ? kMonospaceFamily : names.family, names.bold || (effects & kEffectBold),
                                  names.italic, names.condensed));
  // The system font: capitals as high as the system font's, each glyph as
  // wide as its cell. An outline face: its own size and advances.
  double size = font.pixels_per_em(), stretch = 1.0;
  if (system) {
    cairo_set_font_size(cr, 100);
    cairo_text_extents_t capital;
    cairo_text_extents(cr, "H", &capital);
    const int ascent = font.metrics().ascent > 0 ? font.metrics().ascent : font.metrics().top;
    size = capital.height > 0 ? ascent * 100.0 / capital.height : ascent;
    const double natural = capital.x_advance * size / 100.0;
    const int cell = font.advance(chars[0]);
    if (natural > 0 && cell > 0) stretch = cell / natural;
  }
  if (size <= 0) size = font.metrics().top > 0 ? font.metrics().top : 1;
  cairo_matrix_t matrix;
  cairo_matrix_init_scale(&matrix, size * stretch, size);
  cairo_set_font_matrix(cr, &matrix);

  const double start = left + layout.origin_x;
  const double baseline = top + layout.baseline_row + 1;
  std::string text;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  FT_Face ft = cairo_ft_scaled_font_lock_face(scaled);
  // Each glyph at its character's pen. cairo writes a run of glyphs as one
  // string with kerning amounts between them, reckoned from each glyph's
  // exact advance, but writes the advances themselves cut down to the next
  // thousandth of an em, and a reader advances by what is written: left as
  // it is, every glyph would fall that much further short of its pen (a
  // pixel over a line of 24-point text). So each glyph is given to cairo as
  // far beyond its pen as the cut advances before it lose. A glyph more
  // than 10 em past the end of the one before starts a run of its own, from
  // where it is given.
  double lost = 0, run_end = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    const uint32_t code = kCp437ToUnicode[chars[i]];
    const size_t before = text.size();
    append_utf8(text, code);
    const unsigned long glyph = ft ? glyph_of(ft, code) : 0;
    const double x = start + layout.pen[i];
    if (i > 0 && std::fabs(x + lost - run_end) > 10 * size * stretch) lost = 0;
    glyphs.push_back({glyph, x + lost, baseline});
    FT_Fixed units = 0;
    if (ft && ft->units_per_EM && FT_Get_Advance(ft, glyph, FT_LOAD_NO_SCALE, &units) == 0) {
      const double em = double(units) / ft->units_per_EM;
      run_end = x + lost + em * size * stretch;
      lost += (em - std::floor(em * 1000) / 1000) * size * stretch;
    }
    clusters.push_back({static_cast<int>(text.size() - before), 1});
  }
  if (ft) cairo_ft_scaled_font_unlock_face(scaled);

  const Rgb colour = mode == kModeReverseTransparent ? s.palette.of_index(0) : s.palette.of_index(ws.text_color);
  const double alpha = (effects & kEffectLight) ? 0.5 : 1.0;
  if (mode == kModeXor)
    cairo_set_source_rgba(cr, 1, 1, 1, alpha);
  else
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, alpha);
  cairo_save(cr);
  if (effects & kEffectSkew) {
    // The skew shears the plain face's letters as the screen does: each row
    // a pixel further right for every 1 of the skew mask rotated out on the
    // way up from the baseline row, not an italic face of its own slant.
    const double k = std::popcount(font.skew_mask()) / 16.0;
    cairo_matrix_t shear;
    cairo_matrix_init(&shear, 1, 0, -k, 1, k * (baseline - 0.5), 0);
    cairo_transform(cr, &shear);
  }
  if (effects & kEffectOutline) {
    // Outlines are no text a reader finds: the words go in once more as
    // text painted all but transparent (cairo leaves out what is wholly
    // transparent).
    cairo_glyph_path(cr, glyphs.data(), static_cast<int>(glyphs.size()));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_set_source_rgba(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0, 0.01);
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                           clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t(0));
    cairo_restore(cr);
  } else {
    cairo_show_text_glyphs(cr, text.data(), static_cast<int>(text.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                           clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t(0));
  }
  cairo_restore(cr);
  if (effects & kEffectUnderline) {
    const double row = baseline - 1 + (font.underline_row() - font.baseline_row());
    cairo_rectangle(cr, start, row, layout.advance_width, font.underline_size());
    cairo_fill(cr);
  }
  pdf_end(cr);
}

}  // namespace

cairo_font_face_t* pdf_face(const std::string& family, bool bold, bool italic, bool condensed) {
  static std::map<std::string, cairo_font_face_t*> faces;
  const std::string key = family + (bold ? "/b" : "/") + (italic ? "i" : "") + (condensed ? "c" : "");
  cairo_font_face_t*& face = faces[key];
  if (face) return face;
  fontconfig_started();
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  if (condensed) FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_CONDENSED);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return face = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL,
                                                       bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  face = cairo_ft_font_face_create_for_pattern(match);
  FcPatternDestroy(match);
  return face;
}

void pdf_gtext(PdfState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

void pdf_justified(PdfState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

}  // namespace gemrt

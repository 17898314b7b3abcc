// Graphic text and justified text as PDF text in embedded fonts: a reader
// can search and copy the picture's words. The string is laid out by the
// raster VDI's own text code, so that it covers the box the screen would:
// the reference point, the baseline and each character's pen position come
// from the layout, and each glyph is placed at its character's pen. The
// system font is drawn in a monospaced face stretched to its cells, outline
// faces in the face the screen uses. A character no face holds is shown as
// the replacement glyph and still copied as itself.
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/vdi/font.h"
#include "runtime/vdi/font_cp437.h"
#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/pdf/pdf_calls.h"
#include "runtime/vdi/pdf/pdf_font.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/text.h"

namespace gemrt {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kMonospaceFamily = "DejaVu Sans Mono";

// The string of a text call where vdi_place_text puts it.
void text_at(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  const TextFont font = TextFont::for_workstation(ws);
  PlacedText placed;
  if (!vdi_place_text(ws, font, pb, placed)) return;
  const std::vector<uint8_t>& chars = placed.call.chars;
  const TextLayout& layout = placed.layout;
  const int x = placed.call.x, y = placed.call.y;
  const double left = placed.left, top = placed.top;
  const int mode = vector_mode(ws);
  const int effects = ws.text_effects;
  const FaceNames names = font.names();
  const bool system = names.family.empty();
  PdfFace* face = PdfFace::find(system ? kMonospaceFamily : names.family, names.bold || (effects & kEffectBold),
                                names.italic, names.condensed);

  // Turned about the reference point, as the raster VDI turns it, in a
  // state of its own.
  pdf_begin(s, ws);
  std::string& c = s.doc.writer().content();
  const bool own_state = !s.wrapped && (ws.text_rotation || (effects & (kEffectSkew | kEffectLight | kEffectOutline)));
  if (own_state) {
    s.saved = s.paint;
    s.wrapped = true;
    c += "q\n";
  }
  if (ws.text_rotation) {
    const double t = -ws.text_rotation * kPi / 1800.0, cs = std::cos(t), sn = std::sin(t);
    pdf_numbers(c, {cs, sn, -sn, cs, x - cs * x + sn * y, y - sn * x - cs * y}, kExact);
    c += "cm\n";
  }
  if (mode == kModeReplace || mode == kModeReverseTransparent) {
    // The whole box of the cells behind the letters.
    pdf_fill_rgb(s, s.palette.of_index(mode == kModeReplace ? 0 : ws.text_color));
    pdf_rectangle(c, left, top, layout.width, layout.height);
    c += "f\n";
  }
  const Rgb colour = mode == kModeReverseTransparent ? s.palette.of_index(0)
                     : mode == kModeXor              ? Rgb{255, 255, 255}
                                                     : s.palette.of_index(ws.text_color);
  const double start = left + layout.origin_x;
  const double baseline = top + layout.baseline_row + 1;
  if (effects & kEffectLight) c += s.doc.writer().graphics_state(0.5, mode == kModeXor) + " gs\n";

  if (face) {
    // The system font: capitals as high as the system font's, each glyph as
    // wide as its cell. An outline face: its own size and advances.
    double size = font.pixels_per_em(), stretch = 1.0;
    if (system) {
      const int ascent = font.metrics().ascent > 0 ? font.metrics().ascent : font.metrics().top;
      const double capital = face->capital_height();
      size = capital > 0 ? ascent / capital : ascent;
      const double natural = face->advance(face->glyph_of('H')) / 1000 * size;
      const int cell = font.advance(chars[0]);
      if (natural > 0 && cell > 0) stretch = cell / natural;
    }
    if (size <= 0) size = font.metrics().top > 0 ? font.metrics().top : 1;
    std::vector<PdfGlyph> glyphs;
    for (size_t i = 0; i < chars.size(); ++i) {
      const uint32_t code = kCp437ToUnicode[chars[i]];
      glyphs.push_back({face->glyph_of(code), code, start + layout.pen[i]});
    }
    if (effects & kEffectOutline) {
      // Outlines stay text a reader finds: the glyphs stroked.
      pdf_stroke_rgb(s, colour);
      c += "1 w 1 Tr\n";
      s.paint.width = 1;
    } else {
      pdf_fill_rgb(s, colour);
    }
    if (effects & kEffectSkew) {
      // The skew shears the plain face's letters as the screen does: each
      // row a pixel further right for every 1 of the skew mask rotated out
      // on the way up from the baseline row, not an italic face of its own
      // slant.
      const double k = std::popcount(font.skew_mask()) / 16.0;
      c += "q ";
      pdf_numbers(c, {1, 0, -k, 1, k * (baseline - 0.5), 0});
      c += "cm\n";
    }
    s.doc.writer().show_glyphs(*face, size * stretch, size, baseline, glyphs);
    if (effects & kEffectSkew) c += "Q\n";
  }
  if (effects & kEffectUnderline) {
    pdf_fill_rgb(s, colour);
    const double row = baseline - 1 + (font.underline_row() - font.baseline_row());
    pdf_rectangle(c, start, row, layout.advance_width, font.underline_size());
    c += "f\n";
  }
  pdf_end(s);
}

}  // namespace

void pdf_gtext(PdfState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

void pdf_justified(PdfState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

}  // namespace gemrt

// Graphic text and justified text as SVG <text>: the string stays text
// (selectable, searchable), laid out by the raster VDI's own text code so
// that it covers the box the screen would: the reference point, the
// baseline and the pen positions come from the layout, every character at
// its own x. The system font is
// named as a monospaced family, outline faces by their own family.
#include <algorithm>
#include <bitset>
#include <cmath>

#include "format/text/utf8.h"
#include "format/text/xml_text.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/font_cp437.h"
#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/svg/svg_calls.h"
#include "runtime/vdi/text.h"
#include "runtime/vdi/vector_shape.h"

namespace gemrt {

namespace {

// The height of the capitals of the monospaced family named for the system
// font (DejaVu Sans Mono), in ems: its size is chosen so that its capitals
// stand as high as the system font's.
constexpr double kMonospaceCapHeight = 0.729;

void num(std::string& out, double v) { svg_number(out, v); }

std::string text_of(const std::vector<uint8_t>& chars, size_t from, size_t to) {
  std::string raw;
  for (size_t i = from; i < to; ++i) append_utf8(raw, kCp437ToUnicode[chars[i]]);
  std::string out;
  append_xml_text(out, raw);
  return out;
}

double font_size(const TextFont& font) {
  if (font.system()) return font.metrics().ascent > 0 ? font.metrics().ascent / kMonospaceCapHeight : font.metrics().top;
  return font.pixels_per_em();
}

// The font and paint attributes of the text group.
std::string text_attributes(SvgState& s, const Workstation& ws, const TextFont& font) {
  std::string out;
  const FaceNames names = font.names();
  const int effects = ws.text_effects;
  if (names.family.empty()) {
    out += " font-family=\"DejaVu Sans Mono, monospace\" font-size=\"";
    num(out, font_size(font));
  } else {
    const std::string generic = names.family.find("Serif") != std::string::npos ? "serif" : "sans-serif";
    out += " font-family=\"";
    if (names.condensed) out += names.family + " Condensed, ";
    out += names.family + ", " + generic + "\" font-size=\"";
    num(out, font_size(font));
  }
  out += "\"";
  if (names.bold || (effects & kEffectBold)) out += " font-weight=\"bold\"";
  if (names.italic) out += " font-style=\"italic\"";
  if (effects & kEffectUnderline) out += " text-decoration=\"underline\"";
  const int mode = vector_mode(ws);
  // Reverse transparent paints around the letters: shown as light letters
  // on a box of the colour (see the background below).
  const std::string colour = mode == kModeXor                   ? std::string("#FFFFFF")
                             : mode == kModeReverseTransparent ? svg_colour(s, 0)
                                                               : svg_colour(s, ws.text_color);
  if (effects & kEffectOutline) {
    out += " fill=\"none\" stroke=\"" + colour + "\"";
  } else {
    out += " fill=\"" + colour + "\" stroke=\"none\"";
  }
  if (effects & kEffectLight) out += " fill-opacity=\"0.5\" stroke-opacity=\"0.5\"";
  return out;
}

// The string of a text call where vdi_place_text puts it.
void text_at(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  const TextFont font = TextFont::for_workstation(ws);
  // The size and reference lines alone: the SVG names the glyphs.
  PlacedText placed;
  if (!vdi_place_text(ws, font, pb, placed)) return;
  const std::vector<uint8_t>& chars = placed.call.chars;
  const TextLayout& layout = placed.layout;
  const int x = placed.call.x, y = placed.call.y;
  const double left = placed.left, top = placed.top;
  std::string turn;
  if (ws.text_rotation) {
    turn = " transform=\"rotate(";
    num(turn, -ws.text_rotation / 10.0);
    turn += ' ';
    num(turn, x);
    turn += ' ';
    num(turn, y);
    turn += ")\"";
  }
  const std::string common = svg_common(s, ws);
  const int mode = vector_mode(ws);
  if (mode == kModeReplace || mode == kModeReverseTransparent) {
    // Replace paints the whole box of the cells behind the letters.
    std::string e = "<rect x=\"";
    num(e, left);
    e += "\" y=\"";
    num(e, top);
    e += "\" width=\"";
    num(e, layout.width);
    e += "\" height=\"";
    num(e, layout.height);
    e += "\"" + turn + "/>\n";
    s.doc.group(common + " fill=\"" + svg_colour(s, mode == kModeReplace ? 0 : ws.text_color) + "\"");
    s.doc.element() += e;
    s.doc.done();
  }
  const double start = left + layout.origin_x;
  const double baseline = top + layout.baseline_row + 1;
  s.doc.group(common + text_attributes(s, ws, font));
  std::string& e = s.doc.element();
  std::string place = " x=\"";
  num(place, start);
  place += "\" y=\"";
  num(place, baseline);
  place += "\"";
  if (ws.text_effects & kEffectSkew) {
    // The skew shears the plain face's letters as the screen does: each row
    // a pixel further right for every 1 of the skew mask rotated out on the
    // way up from the baseline row (half a pixel a row), not an italic face
    // of its own slant.
    const double k = std::bitset<16>(font.skew_mask()).count() / 16.0, row = baseline - 0.5;
    std::string shear = "matrix(1 0 ";
    num(shear, -k);
    shear += " 1 ";
    num(shear, k * row);
    shear += " 0)";
    if (turn.empty()) place += " transform=\"" + shear + "\"";
    else place += turn.substr(0, turn.size() - 1) + " " + shear + "\"";
  } else {
    place += turn;
  }
  // Every character where the layout puts it, a <tspan> with its own x, so
  // that renderers which ignore textLength (librsvg) or apply it otherwise
  // (Chromium) set the line where the screen has it, whatever advances
  // their face has: the monospaced family in place of the system font, or
  // a justified line's spacing. (A list of x values on one <tspan> would
  // say the same, but librsvg takes only its first.) The spaces stay in
  // the text between the words.
  e += "<text" + place + ">";
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == ' ') {
      if (i > 0 && chars[i - 1] != ' ') e += ' ';
      continue;
    }
    e += "<tspan x=\"";
    num(e, start + layout.pen[i]);
    e += "\">";
    e += text_of(chars, i, i + 1);
    e += "</tspan>";
  }
  e += "</text>\n";
  s.doc.done();
}

}  // namespace

void svg_gtext(SvgState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

void svg_justified(SvgState& s, const Workstation& ws, const VdiParams& pb) { text_at(s, ws, pb); }

}  // namespace gemrt

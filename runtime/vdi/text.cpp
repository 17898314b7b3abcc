// The text attribute and inquiry calls.
#include "runtime/vdi/text.h"

#include <algorithm>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/font_layout.h"

namespace gemrt {

namespace {

// Keeps a workstation's text attributes, answers questions about them and turns text calls into
// placed strings for drawing. A setter that changes face or size first stores the attribute, then
// builds a TextFont from the workstation and caches its cell and character sizes here;
// return_sizes reports from that cache, so it must run after the refresh. Values come in through
// intin and ptsin, and the setters answer with what was accepted, not what was asked. Extent and
// placement both go through text_geometry, so measured and drawn sizes agree.
void copy_metrics(Workstation& ws, const TextFont& f) {
  const TextMetrics& m = f.metrics();
  ws.text_char_width = m.char_width;
  ws.text_char_height = m.char_height;
  ws.text_cell_width = m.cell_width;
  ws.text_cell_height = m.cell_height;
}

// Sizes go back in the workstation's coordinates: normalised device
// coordinates span 0..32767 over the screen.
bool in_ndc(const Workstation& ws) { return !vdi_coordinates_pass(ws); }

// Rounds to nearest by adding half the divisor: with max_x 639, a width of 8 gives (262136 + 319)
// / 639 = 410. The product is formed in long long and clamped, so the narrowing to WORD cannot
// wrap.
WORD out_width(const Workstation& ws, int w) {
  long long v = w;
  if (in_ndc(ws) && ws.max_x > 0) v = (v * 32767 + ws.max_x / 2) / ws.max_x;
  return static_cast<WORD>(std::clamp<long long>(v, -32768, 32767));
}

WORD out_height(const Workstation& ws, int h) {
  long long v = h;
  if (in_ndc(ws) && ws.max_y > 0) v = (v * 32767 + ws.max_y / 2) / ws.max_y;
  return static_cast<WORD>(std::clamp<long long>(v, -32768, 32767));
}

void return_sizes(const Workstation& ws, const VdiParams& pb) {
  pb.ptsout[0] = out_width(ws, ws.text_char_width);
  pb.ptsout[1] = out_height(ws, ws.text_char_height);
  pb.ptsout[2] = out_width(ws, ws.text_cell_width);
  pb.ptsout[3] = out_height(ws, ws.text_cell_height);
  // Counts points, not words: two points are the four ptsout values above.
  pb.contrl[2] = 2;
}

int text_colours() { return screen_ready() ? screen().colours() : 16; }

}  // namespace

// A count of zero or less yields an empty string, which vdi_text_call relies on when a justified
// call carries fewer than its two leading words.
std::vector<uint8_t> vdi_text_characters(const WORD* intin, int count) {
  std::vector<uint8_t> chars;
  if (!intin || count <= 0) return chars;
  chars.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) chars.push_back(static_cast<uint8_t>(intin[i] & 0xFF));
  return chars;
}

TextCall vdi_text_call(const Workstation& ws, const TextFont& font, const VdiParams& pb) {
  TextCall call;
  call.x = device_x(ws, pb.ptsin[0]);
  call.y = device_y(ws, pb.ptsin[1]);
  if (pb.contrl[0] != 11) {
    call.chars = vdi_text_characters(pb.intin, pb.contrl[3]);
    return call;
  }
  call.chars = vdi_text_characters(pb.intin + 2, pb.contrl[3] - 2);
  // The length asked for is the x of the second point, brought to device pixels first because the
  // font's advances are in pixels.
  call.extra = justify_spacing(font, call.chars, device_width(ws, pb.ptsin[2]), pb.intin[0] != 0, pb.intin[1] != 0,
                               ws.text_effects);
  return call;
}

bool vdi_place_text(const Workstation& ws, const TextFont& font, const VdiParams& pb, PlacedText& out) {
  out.call = vdi_text_call(ws, font, pb);
  if (out.call.chars.empty()) return false;
  out.layout = text_geometry(font, out.call.chars, ws.text_effects, out.call.extra);
  if (out.layout.width <= 0 || out.layout.height <= 0) return false;
  int ref_x = 0, ref_y = 0;
  reference_point(out.layout, font.metrics(), ws.text_h_align, ws.text_v_align, ref_x, ref_y);
  // The half pixel puts the reference pixel's centre on the call's point: x 100 with ref_x 0 gives
  // left 99.5, and column 0 is centred at 100.
  out.left = out.call.x - ref_x - 0.5;
  out.top = out.call.y - ref_y - 0.5;
  return true;
}

void vdi_text_defaults(Workstation& ws) {
  ws.text_font = 1;
  ws.text_color = 1;
  ws.text_rotation = 0;
  ws.text_h_align = 0;
  ws.text_v_align = 0;
  ws.text_effects = 0;
  ws.text_point = 0;
  ws.text_em = 0;
  TextFont f = TextFont::system_default(ws);
  ws.text_height = f.metrics().top;
  copy_metrics(ws, f);
}

void vdi_st_height(Workstation& ws, const VdiParams& pb) {
  // Point and em sizes are cleared before the font lookup, so that no earlier size request remains
  // beside the new height.
  ws.text_point = 0;
  ws.text_em = 0;
  ws.text_height = std::max(1, device_height(ws, pb.ptsin[1]));
  copy_metrics(ws, TextFont::for_workstation(ws));
  return_sizes(ws, pb);
}

void vdi_st_point(Workstation& ws, const VdiParams& pb) {
  ws.text_point = std::max<int>(1, pb.intin[0]);
  ws.text_em = 0;
  const TextFont f = TextFont::for_workstation(ws);
  copy_metrics(ws, f);
  // The stored height follows the face actually obtained, as does the point size returned, which
  // may differ from the request.
  ws.text_height = f.metrics().top;
  pb.intout[0] = static_cast<WORD>(f.metrics().points);
  pb.contrl[4] = 1;
  return_sizes(ws, pb);
}

void vdi_st_em(Workstation& ws, const VdiParams& pb) {
  // Zero or a negative size stores 0, the value the other size calls use to clear the em size.
  ws.text_em = std::max(0, device_height(ws, pb.ptsin[1]));
  copy_metrics(ws, TextFont::for_workstation(ws));
  return_sizes(ws, pb);
}

void vdi_st_rotation(Workstation& ws, const VdiParams& pb) {
  int angle = pb.intin[0] % 3600;
  if (angle < 0) angle += 3600;
  // Rounds to the nearest quarter turn, halves upward: 449 gives 0, 450 gives 900, and 3150
  // reaches 3600, which the last modulo folds to 0. The step above is needed because % keeps the
  // sign, so -900 becomes 2700.
  angle = (angle + 450) / 900 * 900 % 3600;
  ws.text_rotation = angle;
  pb.intout[0] = static_cast<WORD>(angle);
  pb.contrl[4] = 1;
}

void vdi_st_font(Workstation& ws, const VdiParams& pb) {
  const int asked = pb.intin[0];
  // A face this workstation does not have gives the system face.
  ws.text_font = outline_available(asked) ? asked : 1;
  copy_metrics(ws, TextFont::for_workstation(ws));
  pb.intout[0] = static_cast<WORD>(ws.text_font);
  pb.contrl[4] = 1;
}

void vdi_st_color(Workstation& ws, const VdiParams& pb) {
  const int c = pb.intin[0];
  ws.text_color = c >= 0 && c < text_colours() ? c : 1;
  pb.intout[0] = static_cast<WORD>(ws.text_color);
  pb.contrl[4] = 1;
}

void vdi_st_alignment(Workstation& ws, const VdiParams& pb) {
  const int h = pb.intin[0], v = pb.intin[1];
  // Each axis falls back to 0 on its own, so a bad vertical value leaves a valid horizontal one in
  // force.
  ws.text_h_align = h >= 0 && h <= 2 ? h : 0;
  ws.text_v_align = v >= 0 && v <= 5 ? v : 0;
  pb.intout[0] = static_cast<WORD>(ws.text_h_align);
  pb.intout[1] = static_cast<WORD>(ws.text_v_align);
  pb.contrl[4] = 2;
}

void vdi_st_effects(Workstation& ws, const VdiParams& pb) {
  // No metrics are refreshed: effects widen the string at layout time, not the cached cell.
  ws.text_effects = pb.intin[0] & kEffectsSupported;
  pb.intout[0] = static_cast<WORD>(ws.text_effects);
  pb.contrl[4] = 1;
}

void vdi_qt_attributes(Workstation& ws, const VdiParams& pb) {
  pb.intout[0] = static_cast<WORD>(ws.text_font);
  pb.intout[1] = static_cast<WORD>(ws.text_color);
  pb.intout[2] = static_cast<WORD>(ws.text_rotation);
  pb.intout[3] = static_cast<WORD>(ws.text_h_align);
  pb.intout[4] = static_cast<WORD>(ws.text_v_align);
  pb.intout[5] = static_cast<WORD>(ws.write_mode);
  pb.contrl[4] = 6;
  return_sizes(ws, pb);
}

void vdi_qt_extent(Workstation& ws, const VdiParams& pb) {
  const TextFont font = TextFont::for_workstation(ws);
  // The size alone: no pixels are made.
  const TextLayout layout = text_geometry(font, vdi_text_characters(pb.intin, pb.contrl[3]), ws.text_effects, {});
  const int w = layout.width, h = layout.height;
  int box[8];
  switch (ws.text_rotation) {
    case 900: {
      // The corners keep the string's own order, starting at its unturned (0, 0), and the turned
      // box is shifted back to touch both axes. For w 40 and h 16 they are (16,0), (16,40),
      // (0,40), (0,0).
      const int b[8] = {h, 0, h, w, 0, w, 0, 0};
      std::copy(b, b + 8, box);
      break;
    }
    case 1800: {
      const int b[8] = {w, h, 0, h, 0, 0, w, 0};
      std::copy(b, b + 8, box);
      break;
    }
    case 2700: {
      const int b[8] = {0, w, 0, 0, h, 0, h, w};
      std::copy(b, b + 8, box);
      break;
    }
    default: {
      const int b[8] = {0, 0, w, 0, w, h, 0, h};
      std::copy(b, b + 8, box);
      break;
    }
  }
  // Scaling comes after the turn, so each value uses the scale of the axis it ends up on.
  for (int i = 0; i < 8; ++i) pb.ptsout[i] = i % 2 ? out_height(ws, box[i]) : out_width(ws, box[i]);
  pb.contrl[2] = 4;
}

void vdi_qt_width(Workstation& ws, const VdiParams& pb) {
  const int ch = pb.intin[0];
  pb.contrl[2] = 3;
  pb.contrl[4] = 1;
  // Cleared before the range check, so a rejected character still returns three zero points along
  // with its -1.
  std::fill(pb.ptsout, pb.ptsout + 6, WORD{0});
  if (ch < 0 || ch > 255) {
    pb.intout[0] = -1;
    return;
  }
  pb.intout[0] = static_cast<WORD>(ch);
  pb.ptsout[0] = out_width(ws, TextFont::for_workstation(ws).advance(static_cast<uint8_t>(ch)));
}

void vdi_st_load_fonts(Workstation& ws, const VdiParams& pb) {
  (void)ws;
  int additional = 0;
  // Nothing is loaded here; each available outline face adds one to the count.
  for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id) additional += outline_available(id);
  pb.intout[0] = static_cast<WORD>(additional);
  pb.contrl[4] = 1;
}

}  // namespace gemrt

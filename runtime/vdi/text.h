// The text attributes and inquiries (system font and outline faces), called
// by the dispatcher with the call's parameter arrays.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

void vdi_text_defaults(Workstation& ws);          // at open: system font, default height
void vdi_st_height(Workstation& ws, const VdiParams& pb);    // 12
void vdi_st_rotation(Workstation& ws, const VdiParams& pb);  // 13
void vdi_st_font(Workstation& ws, const VdiParams& pb);      // 21
void vdi_st_color(Workstation& ws, const VdiParams& pb);     // 22
void vdi_st_alignment(Workstation& ws, const VdiParams& pb); // 39
void vdi_st_effects(Workstation& ws, const VdiParams& pb);   // 106
void vdi_st_point(Workstation& ws, const VdiParams& pb);     // 107
void vdi_qt_extent(Workstation& ws, const VdiParams& pb);    // 116
void vdi_qt_attributes(Workstation& ws, const VdiParams& pb);// 38
void vdi_qt_width(Workstation& ws, const VdiParams& pb);     // 117
void vdi_st_load_fonts(Workstation& ws, const VdiParams& pb);// 119
void vdi_st_em(Workstation& ws, const VdiParams& pb);        // 300, this runtime's own
// A call's text, a character a word (the low byte), `count` words from
// `intin`.
std::vector<uint8_t> vdi_text_characters(const WORD* intin, int count);

// A text call as every device reads it: the string of v_gtext (opcode 8)
// or of v_justified (opcode 11, its string after the two spacing words),
// the device point its alignment names, and for v_justified the extra
// pixels after each character that bring the string, with what the text
// effects add to its advances, to the length asked.
struct TextCall {
  std::vector<uint8_t> chars;
  std::vector<int> extra;  // empty for v_gtext
  int x = 0, y = 0;
};
TextCall vdi_text_call(const Workstation& ws, const TextFont& font, const VdiParams& pb);

// A text call placed for a device that names its glyphs (the SVG, the PDF):
// the call, the string's size, reference lines and pens without its pixels,
// and where the edge of the layout's top left pixel lies on the device,
// unturned (pixel (u, v) has its centre at (left + u + 0.5, top + v + 0.5);
// a turn is made about the call's point, as the screen turns it). False
// when nothing shows.
struct PlacedText {
  TextCall call;
  TextLayout layout;
  double left = 0, top = 0;
};
bool vdi_place_text(const Workstation& ws, const TextFont& font, const VdiParams& pb, PlacedText& out);

}  // namespace gemrt

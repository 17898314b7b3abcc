// Text output and text attributes (system font and outline faces), and the
// bit-image escape. Called by the dispatcher with the call's parameter arrays.
#pragma once
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

void vdi_text_defaults(Workstation& ws);          // at open: system font, default height
void vdi_gtext(Workstation& ws, const VdiParams& pb);        // 8
void vdi_justified(Workstation& ws, const VdiParams& pb);    // 11 / 10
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
// Escape 23: draws the GEM IMG file named in intin[5..], found in the image
// folders (image_files.h); nothing, and the problem recorded, when missing.
void vdi_bit_image(Workstation& ws, const VdiParams& pb);

}  // namespace gemrt

// Text output and text attributes. (Being filled in.)
#include "runtime/vdi/text.h"

namespace gemrt {

void vdi_text_defaults(Workstation&) {}
void vdi_gtext(Workstation&, const VdiParams&) {}
void vdi_justified(Workstation&, const VdiParams&) {}
void vdi_st_height(Workstation&, const VdiParams&) {}
void vdi_st_rotation(Workstation&, const VdiParams&) {}
void vdi_st_font(Workstation&, const VdiParams&) {}
void vdi_st_color(Workstation&, const VdiParams&) {}
void vdi_st_alignment(Workstation&, const VdiParams&) {}
void vdi_st_effects(Workstation&, const VdiParams&) {}
void vdi_st_point(Workstation&, const VdiParams&) {}
void vdi_qt_extent(Workstation&, const VdiParams&) {}
void vdi_qt_attributes(Workstation&, const VdiParams&) {}
void vdi_qt_width(Workstation&, const VdiParams&) {}
void vdi_st_load_fonts(Workstation&, const VdiParams&) {}
void vdi_bit_image(Workstation&, const VdiParams&) {}
void vdi_set_image_folder(const char*) {}

}  // namespace gemrt

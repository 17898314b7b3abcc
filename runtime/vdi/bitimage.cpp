// Escape 23, v_bit_image: a GEM IMG file drawn into a rectangle.
#include <string>

#include "runtime/vdi/text.h"

namespace gemrt {

namespace {
std::string g_image_folder;
}

void vdi_set_image_folder(const char* host_folder) { g_image_folder = host_folder ? host_folder : ""; }

void vdi_bit_image(Workstation&, const VdiParams&) {}

}  // namespace gemrt

// Where v_bit_image puts an image: the file looked up and decoded, and the
// rectangle, size and alignment worked out from the call, in device
// coordinates. Shared by the raster VDI and the SVG workstation.
#pragma once
#include "format/img/img_decode.h"
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

struct BitImagePlacement {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the call's rectangle (inclusive); the image stays inside it
  int left = 0, top = 0;               // where the image's top left pixel goes
  int width = 0, height = 0;           // the image's size as drawn
};

// False when the call names no image that can be found and decoded (then
// nothing is drawn).
bool bit_image_placement(const Workstation& ws, const VdiParams& pb, ImgImage& img, BitImagePlacement& at);

}  // namespace gemrt

// Escape 23, v_bit_image, on the screen: the IMG file scaled into the place
// bit_image_placement gives it, each screen pixel taking the image pixel
// under its centre, clipped to its rectangle.
#include <algorithm>
#include <vector>

#include "format/img/img_decode.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/bitimage.h"
#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

void raster_bit_image(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) return;
  const int x0 = at.x0, y0 = at.y0, x1 = at.x1, y1 = at.y1;
  const int draw_w = at.width, draw_h = at.height, left = at.left, top = at.top;

  // The image never leaves its rectangle.
  t.clip_x0 = std::max(t.clip_x0, x0);
  t.clip_y0 = std::max(t.clip_y0, y0);
  t.clip_x1 = std::min(t.clip_x1, x1);
  t.clip_y1 = std::min(t.clip_y1, y1);
  const int cx0 = std::max(t.clip_x0, left), cx1 = std::min(t.clip_x1, left + draw_w - 1);
  const int cy0 = std::max(t.clip_y0, top), cy1 = std::min(t.clip_y1, top + draw_h - 1);
  if (cx0 > cx1 || cy0 > cy1) return;

  // Each screen column and row takes the image pixel under its centre.
  std::vector<int> source_x(static_cast<size_t>(cx1 - cx0 + 1));
  for (int x = cx0; x <= cx1; ++x)
    source_x[x - cx0] = std::min(img.width - 1, static_cast<int>((static_cast<long long>(x - left) * img.width) / draw_w));
  const int colours = t.screen->colours();
  if (img.planes == 1) {
    // Monochrome: set bits in colour 1 on colour 0, under the writing mode.
    const int w = cx1 - cx0 + 1, stride = (w + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(stride));
    int bits_row = -1;  // the image row `bits` holds: an enlarged image repeats rows
    for (int y = cy0; y <= cy1; ++y) {
      const int sy = std::min(img.height - 1, static_cast<int>((static_cast<long long>(y - top) * img.height) / draw_h));
      if (sy != bits_row) {
        const uint8_t* row = img.pixels.data() + static_cast<size_t>(sy) * img.width;
        int i = 0;
        for (; i + 8 <= w; i += 8) {
          const int* at = &source_x[static_cast<size_t>(i)];
          unsigned byte = 0;
          for (int k = 0; k < 8; ++k) byte = byte << 1 | (row[at[k]] != 0);
          bits[static_cast<size_t>(i >> 3)] = static_cast<uint8_t>(byte);
        }
        if (i < w) {
          unsigned byte = 0;
          for (int k = 0; k < 8; ++k) byte = byte << 1 | (i + k < w && row[source_x[static_cast<size_t>(i + k)]] != 0);
          bits[static_cast<size_t>(i >> 3)] = static_cast<uint8_t>(byte);
        }
        bits_row = sy;
      }
      raster_bits(t, cx0, y, w, 1, bits.data(), stride, raster_pixel_of(1), raster_pixel_of(0));
    }
    return;
  }
  // Several planes: the values are pixel values of the screen that drew it.
  for (int y = cy0; y <= cy1; ++y) {
    const int sy = std::min(img.height - 1, static_cast<int>((static_cast<long long>(y - top) * img.height) / draw_h));
    const uint8_t* row = img.pixels.data() + static_cast<size_t>(sy) * img.width;
    uint8_t* out = t.screen->pixels() + static_cast<size_t>(y) * t.screen->width();
    for (int x = cx0; x <= cx1; ++x) out[x] = static_cast<uint8_t>(row[source_x[x - cx0]] % colours);
  }
  t.screen->touch(cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1);
}

}  // namespace gemrt

// Graphic text and justified text on the screen: the string laid out in its
// font and effects, aligned, rotated and drawn as bits in the text colour.
#include <algorithm>
#include <vector>

#include "runtime/vdi/font.h"
#include "runtime/vdi/font_layout.h"
#include "runtime/vdi/raster/raster_calls.h"
#include "runtime/vdi/text.h"

namespace gemrt {

namespace {

// Draws a string with its alignment point at device (x, y). The clip
// rectangle is taken first: only the string's columns that can land in it
// are made, so that a string far longer than the screen costs no more than
// what it shows.
void draw_text(const Workstation& ws, const TextFont& font, const std::vector<uint8_t>& chars,
               const std::vector<int>& extra, int x, int y) {
  RasterTarget t = raster_target(ws);
  if (!t.screen || t.clip_x1 < t.clip_x0 || t.clip_y1 < t.clip_y0) return;
  const TextLayout geometry = text_geometry(font, chars, ws.text_effects, extra);
  const int w = geometry.width, h = geometry.height;
  if (w <= 0 || h <= 0) return;
  int ref_x = 0, ref_y = 0;
  reference_point(geometry, font.metrics(), ws.text_h_align, ws.text_v_align, ref_x, ref_y);
  const int angle = ws.text_rotation;
  int left = 0, top = 0;
  rotated_origin(angle, w, h, ref_x, ref_y, x, y, left, top);
  // The string's columns run along the screen's x (0, 1800) or y (900,
  // 2700); its rows across. Nothing to do when the rows miss the clip.
  const bool upright = angle != 900 && angle != 2700;
  const long long across0 = upright ? top : left;
  const long long clip_across0 = upright ? t.clip_y0 : t.clip_x0;
  const long long clip_across1 = upright ? t.clip_y1 : t.clip_x1;
  if (across0 + h - 1 < clip_across0 || across0 > clip_across1) return;
  TextWindow window;
  switch (angle) {
    case 900:
      window = {w - 1 - (t.clip_y1 - top), w - 1 - (t.clip_y0 - top)};
      break;
    case 1800:
      window = {w - 1 - (t.clip_x1 - left), w - 1 - (t.clip_x0 - left)};
      break;
    case 2700:
      window = {t.clip_y0 - top, t.clip_y1 - top};
      break;
    default:
      window = {t.clip_x0 - left, t.clip_x1 - left};
      break;
  }
  window.first = std::max(window.first, 0);
  window.last = std::min(window.last, w - 1);
  if (window.last < window.first) return;
  const TextLayout layout = layout_text(font, chars, ws.text_effects, extra, &window);
  const int first = layout.first_column, columns = layout.image.width;
  if (columns <= 0 || layout.image.height <= 0) return;
  int unused_left = 0, unused_top = 0;
  TextImage img = rotate_image(layout.image, angle, 0, 0, 0, 0, unused_left, unused_top);
  // Where the part made lands: the finished string's column `first` on.
  switch (angle) {
    case 900: top += w - first - columns; break;
    case 1800: left += w - first - columns; break;
    case 2700: top += first; break;
    default: left += first; break;
  }
  const int stride = (img.width + 7) / 8;
  std::vector<uint8_t> bits(static_cast<size_t>(stride) * img.height, 0);
  for (int r = 0; r < img.height; ++r)
    for (int c = 0; c < img.width; ++c)
      if (img.px[static_cast<size_t>(r) * img.width + c]) bits[static_cast<size_t>(r) * stride + (c >> 3)] |= 0x80 >> (c & 7);
  raster_bits(t, left, top, img.width, img.height, bits.data(), stride, raster_pixel_of(ws.text_color),
              raster_pixel_of(0));
}

}  // namespace

void raster_gtext(Workstation& ws, const VdiParams& pb) {
  const TextFont font = TextFont::for_workstation(ws);
  const TextCall call = vdi_text_call(ws, font, pb);
  draw_text(ws, font, call.chars, call.extra, call.x, call.y);
}

// vdi_text_call reads either call.
void raster_justified(Workstation& ws, const VdiParams& pb) { raster_gtext(ws, pb); }

}  // namespace gemrt

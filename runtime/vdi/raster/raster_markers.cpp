// Polymarkers on the screen: each marker as solid one-pixel polylines in the
// marker colour, scaled by whole steps of the marker height.
#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

void raster_polymarker(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  std::vector<int> centres, stroke;
  device_points(ws, pb.ptsin, point_count(pb), centres);
  const int scale = marker_draw_scale(ws);
  uint8_t pixel = raster_pixel_of(ws.marker_color);
  for (size_t c = 0; c + 1 < centres.size(); c += 2) {
    const int* shape = marker_shape(marker_type_of(ws));
    while (int count = *shape++) {
      stroke.clear();
      for (int i = 0; i < count; ++i) {
        stroke.push_back(centres[c] + shape[2 * i] * scale);
        stroke.push_back(centres[c + 1] + shape[2 * i + 1] * scale);
      }
      shape += 2 * count;
      if (count == 1) {
        uint16_t mask = 0xFFFF;
        raster_line(t, stroke[0], stroke[1], stroke[0], stroke[1], mask, pixel);
      } else {
        LineStyle style;
        style.pixel = pixel;
        draw_polyline(t, stroke, style);
      }
    }
  }
}

}  // namespace gemrt

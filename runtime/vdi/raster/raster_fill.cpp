// Filled areas on the screen: polygons, rectangles and the contour fill, in
// the fill attributes, with the perimeter when it is on.
#include <algorithm>
#include <utility>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

RasterTarget fill_target(const Workstation& ws, const RasterTarget& t) {
  RasterTarget f = t;
  if (ws.fill_interior == 4 && ws.fill_user_planes > 1) f.tile = ws.fill_user_tile;
  return f;
}

void draw_filled(const Workstation& ws, const RasterTarget& t, const std::vector<int>& xy) {
  const int n = static_cast<int>(xy.size() / 2);
  if (n < 2 || !t.screen) return;
  const uint8_t pixel = raster_pixel_of(ws.fill_color);
  raster_polygon(fill_target(ws, t), xy.data(), n, raster_fill_pattern(ws), pixel);
  if (ws.fill_perimeter) draw_outline(t, xy, pixel);
}

void raster_fill_area(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  draw_filled(ws, t, xy);
}

void raster_fill_rectangle(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  raster_rect(fill_target(ws, t), device_x(ws, pb.ptsin[0]), device_y(ws, pb.ptsin[1]), device_x(ws, pb.ptsin[2]),
              device_y(ws, pb.ptsin[3]), raster_fill_pattern(ws), raster_pixel_of(ws.fill_color));
}

// Seed fill from (x, y): with a negative index the area of the seed's own
// colour, else everything up to the border drawn in the index's colour.
void raster_contour_fill(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  int sx = device_x(ws, pb.ptsin[0]), sy = device_y(ws, pb.ptsin[1]);
  if (sx < t.clip_x0 || sx > t.clip_x1 || sy < t.clip_y0 || sy > t.clip_y1) return;
  Screen& s = *t.screen;
  const int index = pb.intin[0];
  const bool by_seed = index < 0;
  const uint8_t seed = s.at(sx, sy);
  const uint8_t border = by_seed ? 0 : raster_pixel_of(index);
  const int w = t.clip_x1 - t.clip_x0 + 1, h = t.clip_y1 - t.clip_y0 + 1;
  // The test looks at the picture before filling, so the fill's own pixels
  // never stop or extend it.
  std::vector<uint8_t> before(static_cast<size_t>(w) * h), seen(static_cast<size_t>(w) * h, 0);
  for (int y = 0; y < h; ++y)
    std::copy_n(&s.at(t.clip_x0, t.clip_y0 + y), w, &before[static_cast<size_t>(y) * w]);
  auto inside = [&](int x, int y) {
    size_t i = static_cast<size_t>(y) * w + x;
    if (seen[i]) return false;
    return by_seed ? before[i] == seed : before[i] != border;
  };
  const uint16_t* pattern = raster_fill_pattern(ws);
  const uint8_t pixel = raster_pixel_of(ws.fill_color);
  const RasterTarget ft = fill_target(ws, t);
  std::vector<std::pair<int, int>> stack{{sx - t.clip_x0, sy - t.clip_y0}};
  while (!stack.empty()) {
    auto [x, y] = stack.back();
    stack.pop_back();
    if (!inside(x, y)) continue;
    int x0 = x, x1 = x;
    while (x0 > 0 && inside(x0 - 1, y)) --x0;
    while (x1 + 1 < w && inside(x1 + 1, y)) ++x1;
    for (int i = x0; i <= x1; ++i) seen[static_cast<size_t>(y) * w + i] = 1;
    raster_span(ft, x0 + t.clip_x0, x1 + t.clip_x0, y + t.clip_y0, pattern, pixel);
    for (int ny : {y - 1, y + 1}) {
      if (ny < 0 || ny >= h) continue;
      bool run = false;
      for (int i = x0; i <= x1; ++i) {
        bool in = inside(i, ny);
        if (in && !run) stack.push_back({i, ny});
        run = in;
      }
    }
  }
}

}  // namespace gemrt

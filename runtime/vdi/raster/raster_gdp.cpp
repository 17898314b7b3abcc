// The generalised drawing primitives on the screen: bars, arcs, pie slices,
// circles, ellipses, elliptical arcs and pies, rounded boxes (justified text
// goes to the text). Curves are polygons of generated points.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

namespace {

constexpr double kPi = 3.14159265358979323846;

void add_point(std::vector<int>& xy, int x, int y) {
  size_t n = xy.size();
  if (n >= 2 && xy[n - 2] == x && xy[n - 1] == y) return;
  xy.push_back(x);
  xy.push_back(y);
}

void point_at(std::vector<int>& xy, int cx, int cy, int rx, int ry, double tenths, int chords) {
  double a = tenths * kPi / 1800.0;
  add_point(xy, cx + curve_corner_offset(rx * std::cos(a), chords), cy - curve_corner_offset(ry * std::sin(a), chords));
}

void arc_points(std::vector<int>& xy, int cx, int cy, int rx, int ry, int begin, int end) {
  rx = std::abs(rx);
  ry = std::abs(ry);
  int span = 0;
  arc_range(begin, end, begin, span);
  const int steps = curve_segments(rx, ry);
  point_at(xy, cx, cy, rx, ry, begin, steps);
  for (int i = 1; i < steps; ++i) point_at(xy, cx, cy, rx, ry, begin + double(span) * i / steps, steps);
  point_at(xy, cx, cy, rx, ry, begin + span, steps);
}

void rounded_box(const Workstation& ws, const VdiParams& pb, std::vector<int>& xy) {
  int x0, y0, x1, y1, rx, ry;
  rounded_box_frame(ws, pb, x0, y0, x1, y1, rx, ry);
  // A quarter ellipse at each corner, clockwise on the screen from the top
  // right, in a quarter of the segments of a whole ellipse of that radius.
  const int quarter = std::max(1, curve_segments(rx, ry) / 4);
  struct Corner {
    int cx, cy;
    double base;
  };
  const Corner corners[4] = {{x1 - rx, y0 + ry, 0},
                             {x1 - rx, y1 - ry, -90},
                             {x0 + rx, y1 - ry, -180},
                             {x0 + rx, y0 + ry, -270}};
  xy.clear();
  for (const Corner& c : corners) {
    for (int k = 0; k <= quarter; ++k) {
      const double a = 90.0 - 90.0 * k / quarter;
      double r = (a + c.base) * kPi / 180.0;
      add_point(xy, c.cx + static_cast<int>(std::lround(rx * std::cos(r))),
                c.cy - static_cast<int>(std::lround(ry * std::sin(r))));
    }
  }
}

}  // namespace

void raster_gdp(Workstation& ws, const VdiParams& pb) {
  const int sub = pb.contrl[5];
  if (sub == 10) {
    raster_justified(ws, pb);
    return;
  }
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  const WORD* p = pb.ptsin;
  const int cx = device_x(ws, p[0]), cy = device_y(ws, p[1]);
  std::vector<int> xy;
  switch (sub) {
    case 1: {  // bar
      int x0 = cx, y0 = cy, x1 = device_x(ws, p[2]), y1 = device_y(ws, p[3]);
      raster_rect(fill_target(ws, t), x0, y0, x1, y1, raster_fill_pattern(ws), raster_pixel_of(ws.fill_color));
      if (ws.fill_perimeter) draw_outline(t, {x0, y0, x1, y0, x1, y1, x0, y1}, raster_pixel_of(ws.fill_color));
      return;
    }
    case 2:  // arc
    case 3: {  // pie slice
      int rx = device_width(ws, p[6]);
      arc_points(xy, cx, cy, rx, round_y_radius(ws, rx), pb.intin[0], pb.intin[1]);
      if (sub == 2) {
        draw_polyline(t, xy, line_style_of(ws));
      } else {
        add_point(xy, cx, cy);
        draw_filled(ws, t, xy);
      }
      return;
    }
    case 4: {  // circle
      int rx = device_width(ws, p[4]);
      arc_points(xy, cx, cy, rx, round_y_radius(ws, rx), 0, 3600);
      draw_filled(ws, t, xy);
      return;
    }
    case 5:  // ellipse
      arc_points(xy, cx, cy, device_width(ws, p[2]), device_height(ws, p[3]), 0, 3600);
      draw_filled(ws, t, xy);
      return;
    case 6:  // elliptical arc
    case 7:  // elliptical pie
      arc_points(xy, cx, cy, device_width(ws, p[2]), device_height(ws, p[3]), pb.intin[0],
                 pb.intin[1]);
      if (sub == 6) {
        draw_polyline(t, xy, line_style_of(ws));
      } else {
        add_point(xy, cx, cy);
        draw_filled(ws, t, xy);
      }
      return;
    case 8: {  // rounded box: a closed line with squared ends
      rounded_box(ws, pb, xy);
      xy.push_back(xy[0]);
      xy.push_back(xy[1]);
      LineStyle style = line_style_of(ws);
      style.begin_style = style.end_style = 0;
      draw_polyline(t, xy, style);
      return;
    }
    case 9:  // filled rounded box
      rounded_box(ws, pb, xy);
      draw_filled(ws, t, xy);
      return;
    default:
      return;
  }
}

}  // namespace gemrt

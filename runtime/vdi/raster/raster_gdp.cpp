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

void rounded_box(const GdpShape& g, std::vector<int>& xy) {
  const int x0 = g.x0, y0 = g.y0, x1 = g.x1, y1 = g.y1, rx = g.rx, ry = g.ry;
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
  const GdpShape g = vdi_gdp_shape(ws, pb);
  std::vector<int> xy;
  switch (g.kind) {
    case GdpShape::kBar:
      raster_rect(fill_target(ws, t), g.x0, g.y0, g.x1, g.y1, raster_fill_pattern(ws), raster_pixel_of(ws.fill_color));
      if (ws.fill_perimeter)
        draw_outline(t, {g.x0, g.y0, g.x1, g.y0, g.x1, g.y1, g.x0, g.y1}, raster_pixel_of(ws.fill_color));
      return;
    case GdpShape::kArc:
      arc_points(xy, g.cx, g.cy, g.rx, g.ry, g.begin, g.end);
      draw_polyline(t, xy, line_style_of(ws));
      return;
    case GdpShape::kPie:
      arc_points(xy, g.cx, g.cy, g.rx, g.ry, g.begin, g.end);
      add_point(xy, g.cx, g.cy);
      draw_filled(ws, t, xy);
      return;
    case GdpShape::kEllipse:
      arc_points(xy, g.cx, g.cy, g.rx, g.ry, 0, 3600);
      draw_filled(ws, t, xy);
      return;
    case GdpShape::kRoundedBox: {  // a closed line with squared ends
      rounded_box(g, xy);
      xy.push_back(xy[0]);
      xy.push_back(xy[1]);
      LineStyle style = line_style_of(ws);
      style.begin_style = style.end_style = 0;
      draw_polyline(t, xy, style);
      return;
    }
    case GdpShape::kFilledRoundedBox:
      rounded_box(g, xy);
      draw_filled(ws, t, xy);
      return;
    case GdpShape::kNone:
      return;
  }
}

}  // namespace gemrt

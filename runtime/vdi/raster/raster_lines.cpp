// Polylines on the screen: one-pixel lines through the style mask, wide
// lines as solid quadrilaterals with discs at the joints, arrow heads.
#include <algorithm>
#include <cmath>

#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

namespace {

void fill_arrow(const RasterTarget& t, const ArrowHead& a, uint8_t pixel) {
  int tri[6];
  for (int i = 0; i < 6; ++i) tri[i] = static_cast<int>(std::lround(a.triangle[i]));
  raster_polygon(t, tri, 3, kSolidPattern, pixel);
}

// Draws the arrow head at xy[end] and gives its base and the first vertex
// kept; false when no vertex gives it a direction.
bool arrow_head(const RasterTarget& t, const std::vector<int>& xy, int end, int step, int width,
                uint8_t pixel, double& base_x, double& base_y, int& kept) {
  ArrowHead a;
  if (!arrow_head_shape(xy, end, step, width, a)) return false;
  fill_arrow(t, a, pixel);
  base_x = a.base_x;
  base_y = a.base_y;
  kept = a.kept;
  return true;
}

void thin_polyline(const RasterTarget& t, const std::vector<int>& xy, uint16_t mask, uint8_t pixel) {
  const int n = static_cast<int>(xy.size() / 2);
  for (int i = 0; i + 1 < n; ++i) {
    // In XOR mode a shared vertex would be inverted twice.
    bool last = t.mode != kModeXor || i + 2 == n;
    raster_line(t, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], mask, pixel, last);
  }
}

// One segment of a wide line: the quadrilateral between the two points
// shifted both ways to where the pen's edge runs parallel to the segment.
void wide_segment(const RasterTarget& t, int x0, int y0, int x1, int y1, const LineStyle& style) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double ax = style.pen_x, ay = style.pen_y;
  const double d = std::sqrt(ax * ax * dy * dy + ay * ay * dx * dx);
  if (d == 0) {
    draw_pen(t, x0, y0, style.pen_x, style.pen_y, style.pixel);
    return;
  }
  // The point of the ellipse whose tangent has the segment's direction.
  const double nx = -ax * ax * dy / d, ny = ay * ay * dx / d;
  int quad[8] = {static_cast<int>(std::lround(x0 + nx)), static_cast<int>(std::lround(y0 + ny)),
                 static_cast<int>(std::lround(x1 + nx)), static_cast<int>(std::lround(y1 + ny)),
                 static_cast<int>(std::lround(x1 - nx)), static_cast<int>(std::lround(y1 - ny)),
                 static_cast<int>(std::lround(x0 - nx)), static_cast<int>(std::lround(y0 - ny))};
  raster_polygon(t, quad, 4, kSolidPattern, style.pixel);
}

}  // namespace

void draw_pen(const RasterTarget& t, int cx, int cy, int rx, int ry, uint8_t pixel) {
  if (ry <= 0) {
    raster_span(t, cx - rx, cx + rx, cy, kSolidPattern, pixel);
    return;
  }
  for (int dy = -ry; dy <= ry; ++dy) {
    const double f = 1.0 - double(dy) * dy / (double(ry) * ry);
    const int dx = static_cast<int>(std::lround(rx * std::sqrt(std::max(0.0, f))));
    raster_span(t, cx - dx, cx + dx, cy + dy, kSolidPattern, pixel);
  }
}

void draw_outline(const RasterTarget& t, const std::vector<int>& xy, uint8_t pixel) {
  if (xy.size() < 4) return;
  std::vector<int> closed(xy);
  if (closed[0] != closed[closed.size() - 2] || closed[1] != closed.back()) {
    closed.push_back(xy[0]);
    closed.push_back(xy[1]);
  }
  thin_polyline(t, closed, 0xFFFF, pixel);
}

void draw_polyline(const RasterTarget& t, const std::vector<int>& points, const LineStyle& style) {
  const int n = static_cast<int>(points.size() / 2);
  if (n < 2 || !t.screen) return;
  std::vector<int> xy(points);
  double bx, by;
  int kept;
  if (style.width <= 1) {
    thin_polyline(t, xy, style.mask, style.pixel);
    if (style.begin_style == 1) arrow_head(t, xy, 0, 1, 1, style.pixel, bx, by, kept);
    if (style.end_style == 1) arrow_head(t, xy, n - 1, -1, 1, style.pixel, bx, by, kept);
    return;
  }
  // Wide lines are solid: a quadrilateral per segment, discs at the joints.
  // An arrow end shortens the line to the arrow's base.
  int first = 0, last = n - 1;
  if (style.begin_style == 1 && arrow_head(t, xy, 0, 1, style.width, style.pixel, bx, by, kept)) {
    for (int i = 0; i < kept; ++i) {
      xy[2 * i] = static_cast<int>(std::lround(bx));
      xy[2 * i + 1] = static_cast<int>(std::lround(by));
    }
    first = kept - 1;
  }
  if (style.end_style == 1 &&
      arrow_head(t, xy, n - 1, -1, style.width, style.pixel, bx, by, kept)) {
    for (int i = kept + 1; i < n; ++i) {
      xy[2 * i] = static_cast<int>(std::lround(bx));
      xy[2 * i + 1] = static_cast<int>(std::lround(by));
    }
    last = kept + 1;
  }
  for (int i = first; i < last; ++i) wide_segment(t, xy[2 * i], xy[2 * i + 1], xy[2 * i + 2], xy[2 * i + 3], style);
  auto pen = [&](int i) { draw_pen(t, xy[2 * i], xy[2 * i + 1], style.pen_x, style.pen_y, style.pixel); };
  for (int i = first + 1; i < last; ++i) pen(i);
  bool closed = points[0] == points[2 * n - 2] && points[1] == points[2 * n - 1];
  if (closed || style.begin_style == 2) pen(first);
  if (closed || style.end_style == 2) pen(last);
}

void raster_polyline(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  draw_polyline(t, xy, line_style_of(ws));
}

}  // namespace gemrt

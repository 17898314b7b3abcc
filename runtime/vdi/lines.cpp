// Polylines and their attributes: styles, widths and end styles.
#include <algorithm>
#include <cmath>

#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

const uint16_t kLineMasks[6] = {0xFFFF, 0xFFF0, 0xE0E0, 0xFE38, 0xFF00, 0xF198};
constexpr int kMaxLineWidth = 39;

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

// The width a line is drawn with, in the workstation's coordinates: in
// normalised coordinates the request's width on the screen, mapped back.
int selected_width(const Workstation& ws) {
  if (vdi_coordinates_pass(ws) || ws.max_x <= 0) return ws.line_width;
  int pixels = std::clamp(device_width(ws, ws.line_width), 1, kMaxLineWidth);
  if (pixels % 2 == 0) pixels -= 1;
  return std::min(32767, (pixels * 32767 + ws.max_x / 2) / ws.max_x);
}

}  // namespace

bool arrow_head_shape(const std::vector<int>& xy, int end, int step, int width, ArrowHead& a) {
  const int n = static_cast<int>(xy.size() / 2);
  const double length = width < 4 ? 8.0 : 3.0 * width - 1.0;
  const double ex = xy[2 * end], ey = xy[2 * end + 1];
  for (int i = end + step; i >= 0 && i < n; i += step) {
    double dx = xy[2 * i] - ex, dy = xy[2 * i + 1] - ey;
    double d = std::hypot(dx, dy);
    if (d < length) continue;
    double ux = dx / d, uy = dy / d;
    a.base_x = ex + ux * length;
    a.base_y = ey + uy * length;
    double half = length / 2.0;
    const double tri[6] = {ex, ey, a.base_x - uy * half, a.base_y + ux * half, a.base_x + uy * half,
                           a.base_y - ux * half};
    std::copy(tri, tri + 6, a.triangle);
    a.kept = i;
    return true;
  }
  return false;
}

LineStyle line_style_of(const Workstation& ws) {
  LineStyle s;
  s.pixel = raster_pixel_of(ws.line_color);
  if (ws.line_type == 7) {
    s.mask = ws.line_user_style;
  } else if (ws.line_type >= 1 && ws.line_type <= 6) {
    s.mask = kLineMasks[ws.line_type - 1];
  }
  s.width = std::clamp(device_width(ws, ws.line_width), 1, kMaxLineWidth);
  if (s.width % 2 == 0) s.width -= 1;
  const int pw = ws.pixel_width_um > 0 ? ws.pixel_width_um : 1, ph = ws.pixel_height_um > 0 ? ws.pixel_height_um : 1;
  s.pen_x = (s.width + 1) / 2;
  s.pen_y = static_cast<int>(static_cast<long long>(s.width) * pw / ph) / 2;
  s.begin_style = ws.line_begin_style;
  s.end_style = ws.line_end_style;
  return s;
}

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

void vdi_polyline(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  draw_polyline(t, xy, line_style_of(ws));
}

void vdi_sl_type(Workstation& ws, const VdiParams& pb) {
  int type = pb.intin[0];
  ws.line_type = (type >= 1 && type <= 7) ? type : 1;
  pb.intout[0] = static_cast<WORD>(ws.line_type);
  pb.contrl[4] = 1;
}

void vdi_sl_width(Workstation& ws, const VdiParams& pb) {
  int width = std::max<int>(1, pb.ptsin[0]);
  // In raster coordinates the width is the pixel width drawn; other
  // coordinates keep the request and are sized when drawing.
  if (ws.coordinates != 0 && !ws.device->facts.ideal_coordinates) {
    if (width % 2 == 0) width -= 1;
    width = std::min(width, kMaxLineWidth);
  }
  ws.line_width = width;
  pb.ptsout[0] = static_cast<WORD>(selected_width(ws));
  pb.ptsout[1] = 0;
  pb.contrl[2] = 1;
}

void vdi_sl_color(Workstation& ws, const VdiParams& pb) {
  ws.line_color = vdi_colour_index(ws, pb.intin[0]);
  pb.intout[0] = static_cast<WORD>(ws.line_color);
  pb.contrl[4] = 1;
}

void vdi_sl_ends(Workstation& ws, const VdiParams& pb) {
  int begin = pb.intin[0], end = pb.intin[1];
  ws.line_begin_style = (begin >= 0 && begin <= 2) ? begin : 0;
  ws.line_end_style = (end >= 0 && end <= 2) ? end : 0;
}

void vdi_sl_udsty(Workstation& ws, const VdiParams& pb) {
  ws.line_user_style = static_cast<uint16_t>(pb.intin[0]);
}

void vdi_ql_attributes(Workstation& ws, const VdiParams& pb) {
  pb.intout[0] = static_cast<WORD>(ws.line_type);
  pb.intout[1] = static_cast<WORD>(ws.line_color);
  pb.intout[2] = static_cast<WORD>(ws.write_mode);
  pb.intout[3] = static_cast<WORD>(ws.line_begin_style);
  pb.intout[4] = static_cast<WORD>(ws.line_end_style);
  pb.ptsout[0] = static_cast<WORD>(selected_width(ws));
  pb.ptsout[1] = 0;
  pb.contrl[4] = 5;
  pb.contrl[2] = 1;
}

}  // namespace gemrt

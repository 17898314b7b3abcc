// The line attributes (styles, widths, end styles) and the line geometry
// every device draws by: the line style of a workstation, arrow heads.
#include <algorithm>
#include <cmath>

#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

// Keeps a workstation's line attributes, answers the calls that set and query them, and turns them
// into what a device draws with. The setters replace values out of range with defaults and store
// the result in the Workstation; most of them also report what was selected. line_style_of later
// reads those fields to build mask, width and pen extents, while arrow_head_shape works from the
// points alone. Widths are drawn odd and at most 39 pixels, and selected_width applies the same
// limits to the reported width.
const uint16_t kLineMasks[6] = {0xFFFF, 0xFFF0, 0xE0E0, 0xFE38, 0xFF00, 0xF198};
// The limit is itself odd, so capping an odd width leaves it odd.
constexpr int kMaxLineWidth = 39;

// The width a line is drawn with, in the workstation's coordinates: in
// normalised coordinates the request's width on the screen, mapped back.
int selected_width(const Workstation& ws) {
  if (vdi_coordinates_pass(ws) || ws.max_x <= 0) return ws.line_width;
  int pixels = std::clamp(device_width(ws, ws.line_width), 1, kMaxLineWidth);
  if (pixels % 2 == 0) pixels -= 1;
  // Adding half of max_x rounds to nearest: 3 pixels with max_x 639 give (98301 + 319) / 639 =
  // 154. The cap holds the result at the top of the normalised range.
  return std::min(32767, (pixels * 32767 + ws.max_x / 2) / ws.max_x);
}

}  // namespace

// Builds the triangle at point `end`, looking along the line in direction `step`, which must not
// be zero. With tip (0,0), next point (20,0) and width 1, the length is 8, the base centre (8,0)
// and the corners (8,4) and (8,-4). When no point is far enough away the result is false and `a`
// is untouched.
bool arrow_head_shape(const std::vector<int>& xy, int end, int step, int width, ArrowHead& a) {
  const int n = static_cast<int>(xy.size() / 2);
  const double length = width < 4 ? 8.0 : 3.0 * width - 1.0;
  const double ex = xy[2 * end], ey = xy[2 * end + 1];
  for (int i = end + step; i >= 0 && i < n; i += step) {
    double dx = xy[2 * i] - ex, dy = xy[2 * i + 1] - ey;
    double d = std::hypot(dx, dy);
    // Points nearer than the head's length are passed over, so short first segments do not set its
    // direction. As the length is at least 8, the divisions below never meet a zero distance.
    if (d < length) continue;
    double ux = dx / d, uy = dy / d;
    a.base_x = ex + ux * length;
    a.base_y = ey + uy * length;
    double half = length / 2.0;
    const double tri[6] = {ex, ey, a.base_x - uy * half, a.base_y + ux * half, a.base_x + uy * half,
                           a.base_y - ux * half};
    std::copy(tri, tri + 6, a.triangle);
    // The index of the first point beyond the head, from which the rest of the line still counts.
    a.kept = i;
    return true;
  }
  return false;
}

// For a type outside 1 to 7 the mask keeps the default of LineStyle. The width is brought to odd
// pixels here again, because the stored one may be a request in other coordinates.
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
  // Unset pixel sizes count as 1, which avoids a division by zero below.
  const int pw = ws.pixel_width_um > 0 ? ws.pixel_width_um : 1, ph = ws.pixel_height_um > 0 ? ws.pixel_height_um : 1;
  s.pen_x = (s.width + 1) / 2;
  // The vertical extent is corrected for the pixel shape: width 5 with pixels 300 by 400 gives
  // 1500 / 400 = 3, halved to 1. On square pixels it would be 2. The product is formed in long
  // long so that it cannot overflow an int.
  s.pen_y = static_cast<int>(static_cast<long long>(s.width) * pw / ph) / 2;
  s.begin_style = ws.line_begin_style;
  s.end_style = ws.line_end_style;
  return s;
}

void vdi_sl_type(Workstation& ws, const VdiParams& pb) {
  int type = pb.intin[0];
  ws.line_type = (type >= 1 && type <= 7) ? type : 1;
  pb.intout[0] = static_cast<WORD>(ws.line_type);
  // contrl[4] tells the caller how many intout words were filled, as contrl[2] does for ptsout
  // points.
  pb.contrl[4] = 1;
}

void vdi_sl_width(Workstation& ws, const VdiParams& pb) {
  int width = std::max<int>(1, pb.ptsin[0]);
  // In raster coordinates the width is the pixel width drawn; other
  // coordinates keep the request and are sized when drawing.
  if (ws.coordinates != 0 && !ws.device->facts.ideal_coordinates) {
    if (width % 2 == 0) width -= 1;
    // The cap follows the step to odd: a request of 40 becomes 39, and 100 becomes 99 and then 39.
    width = std::min(width, kMaxLineWidth);
  }
  ws.line_width = width;
  // The reply is the width that will be drawn, which can differ from the request kept in the
  // workstation.
  pb.ptsout[0] = static_cast<WORD>(selected_width(ws));
  pb.ptsout[1] = 0;
  pb.contrl[2] = 1;
}

void vdi_sl_color(Workstation& ws, const VdiParams& pb) {
  ws.line_color = vdi_colour_index(ws, pb.intin[0]);
  pb.intout[0] = static_cast<WORD>(ws.line_color);
  pb.contrl[4] = 1;
}

// Each end is checked by itself, so one bad value falls back to 0 without touching the other.
// Nothing is written to the reply arrays.
void vdi_sl_ends(Workstation& ws, const VdiParams& pb) {
  int begin = pb.intin[0], end = pb.intin[1];
  ws.line_begin_style = (begin >= 0 && begin <= 2) ? begin : 0;
  ws.line_end_style = (end >= 0 && end <= 2) ? end : 0;
}

// Stores the pattern without selecting it; line_style_of uses it while the line type is 7.
void vdi_sl_udsty(Workstation& ws, const VdiParams& pb) {
  ws.line_user_style = static_cast<uint16_t>(pb.intin[0]);
}

// The width goes through selected_width as in vdi_sl_width, so a query repeats what the set call
// reported as long as the workstation's size is unchanged. Both counts must be set, since the
// reply has five words and one point.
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

// The geometry of the generalised drawing primitives that every device
// draws by: the arc of an arc or pie call, round circles on non-square
// pixels, a rounded box's frame.
#include <algorithm>
#include <cmath>

#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

// Turns a GDP call's parameter block into a GdpShape in device coordinates and holds the rules for
// approximating its curves with chords. vdi_gdp_shape picks the shape from the sub-opcode and
// derives a missing vertical radius with round_y_radius. Angles stay in tenths of a degree as the
// call gave them; arc_range turns such a pair into a start and a span. curve_segments gives the
// chord count by which curve_corner_offset chooses how to bring a corner to whole pixels.
constexpr double kPi = 3.14159265358979323846;

// The remainder keeps the sign of a negative angle, so one turn is added: -900 becomes 2700, and
// 3600 becomes 0.
int normal_angle(int a) {
  a %= 3600;
  return a < 0 ? a + 3600 : a;
}

}  // namespace

// The larger radius decides: 5 gives 4 chords, 6 already gives the minimum of 8, 100 gives 25, and
// from 512 on the count stays at 128.
int curve_segments(int rx, int ry) {
  const int r = std::max(rx, ry);
  return r <= 5 ? 4 : std::clamp(r / 4, 8, 128);
}

bool curve_corners_cut(int chords) { return chords > 8; }

// With up to 8 chords the offset is rounded to nearest, so 10.7 gives 11; with more it is cut
// towards zero and gives 10. The small push away from zero keeps a whole number that arithmetic
// left just short, such as 2.9999999, from losing a pixel.
int curve_corner_offset(double offset, int chords) {
  if (!curve_corners_cut(chords)) return static_cast<int>(std::lround(offset));
  constexpr double kWhole = 1e-6;
  return static_cast<int>(offset < 0 ? offset - kWhole : offset + kWhole);
}

// The span runs from begin upwards through zero if need be: 2700 to 900 gives 1800. Equal angles
// within 0 to 3599 give 0, while an end a whole turn further, as in 900 to 4500, gives 3600.
void arc_range(int begin, int end, int& from, int& span) {
  from = normal_angle(begin);
  span = end == 3600 && from == 0 ? 3600 : normal_angle(end) - from;
  if (span < 0) span += 3600;
  if (span == 0 && end != from) span = 3600;
}

// Keeps the physical size equal on both axes: rx 100 with pixels 300 wide and 400 high gives 75.
// The pixel height must not be zero.
int round_y_radius(const Workstation& ws, int rx) {
  return static_cast<int>(std::lround(double(rx) * ws.pixel_width_um / ws.pixel_height_um));
}

GdpShape vdi_gdp_shape(const Workstation& ws, const VdiParams& pb) {
  const WORD* p = pb.ptsin;
  GdpShape g;
  g.cx = device_x(ws, p[0]);
  g.cy = device_y(ws, p[1]);
  const int sub = pb.contrl[5];
  switch (sub) {
    case 1:
      g.kind = GdpShape::kBar;
      g.x0 = g.cx;
      g.y0 = g.cy;
      g.x1 = device_x(ws, p[2]);
      g.y1 = device_y(ws, p[3]);
      break;
    case 2:  // arc
    case 3:  // pie slice
    case 4:  // circle
      g.kind = sub == 2 ? GdpShape::kArc : sub == 3 ? GdpShape::kPie : GdpShape::kEllipse;
      // A circle has its radius in the third point, arcs and pies in the fourth; just the
      // horizontal value is read.
      g.rx = device_width(ws, p[sub == 4 ? 4 : 6]);
      g.ry = round_y_radius(ws, g.rx);
      break;
    case 5:  // ellipse
    case 6:  // elliptical arc
    case 7:  // elliptical pie
      g.kind = sub == 5 ? GdpShape::kEllipse : sub == 6 ? GdpShape::kArc : GdpShape::kPie;
      g.rx = device_width(ws, p[2]);
      g.ry = device_height(ws, p[3]);
      break;
    case 8:
    case 9:
      g.kind = sub == 8 ? GdpShape::kRoundedBox : GdpShape::kFilledRoundedBox;
      g.x0 = g.cx;
      g.y0 = g.cy;
      g.x1 = device_x(ws, p[2]);
      g.y1 = device_y(ws, p[3]);
      // The corners may come in either order; sorting them keeps the half sizes below from going
      // negative. A bar's corners are left as given.
      if (g.x0 > g.x1) std::swap(g.x0, g.x1);
      if (g.y0 > g.y1) std::swap(g.y0, g.y1);
      // The corner radius is a 64th of the device width but at most half the box: with max_x 639
      // it is 9, and a box 10 wide gets 5.
      g.rx = std::min(ws.max_x / 64, (g.x1 - g.x0) / 2);
      g.ry = std::min(round_y_radius(ws, g.rx), (g.y1 - g.y0) / 2);
      break;
    default:
      // An unknown sub-opcode returns the shape with just its first point filled in.
      return g;
  }
  if (g.kind == GdpShape::kArc || g.kind == GdpShape::kPie) {
    g.begin = pb.intin[0];
    g.end = pb.intin[1];
  }
  return g;
}

}  // namespace gemrt

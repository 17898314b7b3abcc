// The geometry of the generalised drawing primitives that every device
// draws by: the arc of an arc or pie call, round circles on non-square
// pixels, a rounded box's frame.
#include <algorithm>
#include <cmath>

#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

constexpr double kPi = 3.14159265358979323846;

int normal_angle(int a) {
  a %= 3600;
  return a < 0 ? a + 3600 : a;
}

}  // namespace

int curve_segments(int rx, int ry) {
  const int r = std::max(rx, ry);
  return r <= 5 ? 4 : std::clamp(r / 4, 8, 128);
}

bool curve_corners_cut(int chords) { return chords > 8; }

int curve_corner_offset(double offset, int chords) {
  if (!curve_corners_cut(chords)) return static_cast<int>(std::lround(offset));
  constexpr double kWhole = 1e-6;
  return static_cast<int>(offset < 0 ? offset - kWhole : offset + kWhole);
}

void arc_range(int begin, int end, int& from, int& span) {
  from = normal_angle(begin);
  span = end == 3600 && from == 0 ? 3600 : normal_angle(end) - from;
  if (span < 0) span += 3600;
  if (span == 0 && end != from) span = 3600;
}

int round_y_radius(const Workstation& ws, int rx) {
  return static_cast<int>(std::lround(double(rx) * ws.pixel_width_um / ws.pixel_height_um));
}

void rounded_box_frame(const Workstation& ws, const VdiParams& pb, int& x0, int& y0, int& x1, int& y1, int& rx,
                       int& ry) {
  x0 = device_x(ws, pb.ptsin[0]);
  y0 = device_y(ws, pb.ptsin[1]);
  x1 = device_x(ws, pb.ptsin[2]);
  y1 = device_y(ws, pb.ptsin[3]);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  rx = std::min(ws.max_x / 64, (x1 - x0) / 2);
  ry = std::min(round_y_radius(ws, rx), (y1 - y0) / 2);
}

}  // namespace gemrt

// Vector shapes from the raster VDI's geometry.
#include "runtime/vdi/vector_shape.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace gemrt {

namespace {

// Turns points, arcs and line styles into paths of move, line, arc and close steps in device
// units, keeping no state between calls. vector_arc sets up an arc; the caller can then take small
// arcs as polygon corners, larger ones as a slightly shrunken ellipse, and samples along the arc
// for placing arrow heads. styled_line brings these together: it cuts a wide line back to its
// arrow heads, extends squared ends, adds discs, and converts the path to the pen's space last.
// Angles are tenths of a degree throughout, and y grows downwards.
constexpr double kPi = 3.14159265358979323846;

VectorStep step(VectorStep::Kind kind, double x, double y) {
  VectorStep s;
  s.kind = kind;
  s.x = x;
  s.y = y;
  return s;
}

// An arc step from the current point (at `a.from`) to its end.
VectorStep arc_step(const VectorArc& a) {
  VectorStep s;
  s.kind = VectorStep::kArc;
  s.arc = a;
  vector_arc_point(a, a.from + a.span, s.x, s.y);
  return s;
}

}  // namespace

double vector_arc_angle(const VectorArc& c, double x, double y) {
  // Dividing by the radii turns the ellipse into a circle, so the result is the parameter
  // vector_arc_point takes, not the visual angle. A zero radius is replaced by 1 to avoid dividing
  // by zero.
  const double a = std::atan2((c.cy - y) / (c.ry ? c.ry : 1), (x - c.cx) / (c.rx ? c.rx : 1)) * 1800.0 / kPi;
  // atan2 gives -1800 to 1800, so the angle is wrapped relative to the start. With from = 900 and
  // a point at 3 o'clock, rel goes from -900 to 2700 and the result is 3600, still after the
  // start.
  double rel = a - c.from;
  while (rel < 0) rel += 3600;
  while (rel > 3600) rel -= 3600;
  return c.from + rel;
}

void vector_arc_point(const VectorArc& a, double tenths, double& x, double& y) {
  const double r = tenths * kPi / 1800.0;
  x = a.cx + a.rx * std::cos(r);
  // The sine is subtracted because y grows downwards: 900 tenths gives (cx, cy - ry), the top of
  // the ellipse.
  y = a.cy - a.ry * std::sin(r);
}

VectorArc vector_arc(int cx, int cy, int rx, int ry, int begin, int end) {
  int from = 0, span = 0;
  arc_range(begin, end, from, span);
  return VectorArc{double(cx), double(cy), double(std::abs(rx)), double(std::abs(ry)), double(from), double(span)};
}

std::vector<int> vector_small_curve(const VectorArc& a) {
  std::vector<int> xy;
  const int steps = curve_segments(static_cast<int>(a.rx), static_cast<int>(a.ry));
  // The empty result tells the caller that the arc needs more than 4 chords and is to be drawn as
  // a curve.
  if (steps > 4) return xy;
  for (int i = 0; i <= steps; ++i) {
    double x, y;
    vector_arc_point(a, a.from + a.span * i / steps, x, y);
    xy.push_back(static_cast<int>(a.cx) + curve_corner_offset(x - a.cx, steps));
    // The offset is taken with up as positive and subtracted again, so both axes hand
    // curve_corner_offset a distance from the centre.
    xy.push_back(static_cast<int>(a.cy) - curve_corner_offset(a.cy - y, steps));
  }
  return xy;
}

VectorArc vector_screen_curve(const VectorArc& a) {
  const int chords = curve_segments(static_cast<int>(a.rx), static_cast<int>(a.ry));
  // Half the turn of one chord, in radians. A full circle of 8 chords gives 3600 / 16 = 225
  // tenths, or 22.5 degrees; its cosine is 0.924 and shrink becomes 0.962.
  const double half_turn = std::fabs(a.span) / (2.0 * chords) * kPi / 1800.0;
  const double shrink = (1 + std::cos(half_turn)) / 2;
  // The corners are cut toward the centre (curve_corner_offset): each radius
  // shorter by the share its corners lose along its axis.
  double exact_x = 0, exact_y = 0, cut_x = 0, cut_y = 0;
  // When the corners are not cut the loop does not run, the sums stay 0 and the factors below fall
  // back to 1.
  for (int i = 0; curve_corners_cut(chords) && i <= chords; ++i) {
    const double r = (a.from + a.span * i / chords) * kPi / 1800.0;
    const double x = a.rx * std::cos(r), y = a.ry * std::sin(r);
    // Absolute values are summed so that corners on opposite sides of the centre do not cancel
    // out.
    exact_x += std::fabs(x);
    exact_y += std::fabs(y);
    cut_x += std::abs(curve_corner_offset(x, chords));
    cut_y += std::abs(curve_corner_offset(y, chords));
  }
  VectorArc curve = a;
  curve.rx *= shrink * (exact_x > 0 ? cut_x / exact_x : 1);
  curve.ry *= shrink * (exact_y > 0 ? cut_y / exact_y : 1);
  return curve;
}

VectorPath vector_polygon(const std::vector<int>& xy) {
  VectorPath p;
  // Integer division ignores an odd trailing value; with no complete point the path stays empty,
  // without a close step.
  const size_t n = xy.size() / 2;
  p.reserve(n + 1);
  for (size_t i = 0; i < n; ++i) p.push_back(step(i ? VectorStep::kLine : VectorStep::kMove, xy[2 * i], xy[2 * i + 1]));
  if (n) p.push_back(step(VectorStep::kClose, xy[0], xy[1]));
  return p;
}

VectorPath vector_pie(const VectorArc& a) {
  VectorPath p;
  double x, y;
  vector_arc_point(a, a.from, x, y);
  p.push_back(step(VectorStep::kMove, a.cx, a.cy));
  p.push_back(step(VectorStep::kLine, x, y));
  // The arc step holds no start point of its own, so the line before it must end exactly at the
  // arc's start.
  p.push_back(arc_step(a));
  p.push_back(step(VectorStep::kClose, a.cx, a.cy));
  return p;
}

VectorPath vector_rounded_box(int x0, int y0, int x1, int y1, int rx, int ry) {
  VectorPath p;
  const bool round = rx > 0 && ry > 0;
  // Each corner a quarter turn clockwise on the screen.
  auto corner = [&](double cx, double cy, double from) {
    if (round) p.push_back(arc_step(VectorArc{cx, cy, double(rx), double(ry), from, -900}));
  };
  p.push_back(step(VectorStep::kMove, x0 + rx, y0));
  p.push_back(step(VectorStep::kLine, x1 - rx, y0));
  // Each corner begins where the side before it ends. Here the arc runs from 900, at (x1 - rx,
  // y0), to 0, at (x1, y0 + ry), where the right side starts.
  corner(x1 - rx, y0 + ry, 900);
  p.push_back(step(VectorStep::kLine, x1, y1 - ry));
  corner(x1 - rx, y1 - ry, 0);
  p.push_back(step(VectorStep::kLine, x0 + rx, y1));
  corner(x0 + rx, y1 - ry, -900);
  p.push_back(step(VectorStep::kLine, x0, y0 + ry));
  corner(x0 + rx, y0 + ry, -1800);
  p.push_back(step(VectorStep::kClose, x0 + rx, y0));
  return p;
}

VectorPath vector_bar(int x0, int y0, int x1, int y1) {
  // Sorting the coordinates gives the same corner order, clockwise from the top left, whichever
  // opposite corners are passed.
  const int left = std::min(x0, x1), right = std::max(x0, x1), top = std::min(y0, y1), bottom = std::max(y0, y1);
  return vector_polygon({left, top, right, top, right, bottom, left, bottom});
}

std::vector<int> vector_arc_samples(const VectorArc& c) {
  std::vector<int> xy;
  // One step for every 2 degrees, but at least 8: a quarter turn of 900 tenths gives 45 steps, a
  // full turn 180.
  const int steps = std::max(8, static_cast<int>(std::fabs(c.span) / 20));
  for (int i = 0; i <= steps; ++i) {
    double x, y;
    vector_arc_point(c, c.from + c.span * i / steps, x, y);
    const int ix = static_cast<int>(std::lround(x)), iy = static_cast<int>(std::lround(y));
    // Neighbouring samples of a small arc can round to the same pixel; repeats are dropped so that
    // consecutive points differ.
    if (!xy.empty() && xy[xy.size() - 2] == ix && xy.back() == iy) continue;
    xy.push_back(ix);
    xy.push_back(iy);
  }
  if (xy.size() < 4) xy.insert(xy.end(), xy.begin(), xy.end());
  return xy;
}

VectorPen vector_pen(const LineStyle& style) {
  VectorPen pen;
  if (style.width <= 1) return pen;
  pen.width = 2 * style.pen_x + 1;
  pen.y_scale = double(2 * style.pen_y + 1) / pen.width;
  return pen;
}

namespace {

// The direction of travel along an arc at an angle, as a unit vector.
void arc_heading(const VectorArc& a, double tenths, double& ux, double& uy) {
  const double r = tenths * kPi / 1800.0, sense = a.span < 0 ? -1 : 1;
  // The derivative of vector_arc_point, reversed for a clockwise arc. At angle 0 with a positive
  // span it gives (0, -1), straight up the screen.
  ux = -sense * a.rx * std::sin(r);
  uy = -sense * a.ry * std::cos(r);
  const double d = std::hypot(ux, uy);
  // With both radii zero there is no direction; the vector stays zero and the end is not moved.
  if (d > 0) ux /= d, uy /= d;
}

// The unit vector from `(x, y)` to `(to_x, to_y)`; false when they meet.
bool heading(double x, double y, double to_x, double to_y, double& ux, double& uy) {
  const double d = std::hypot(to_x - x, to_y - y);
  if (d == 0) return false;
  ux = (to_x - x) / d;
  uy = (to_y - y) / d;
  return true;
}

// Carries both ends of an open path half a pixel on, outwards along the
// path: the screen's pixels of a squared end cover half a pixel past its
// end point, as they do past the line's edges. An end on an arc goes on
// along its tangent.
void extend_ends(VectorPath& p) {
  constexpr double kHalf = 0.5;
  if (p.size() < 2 || p.back().kind == VectorStep::kClose) return;
  double ux = 0, uy = 0;
  if (p[1].kind == VectorStep::kArc) {
    arc_heading(p[1].arc, p[1].arc.from, ux, uy);
    // The original start is put back as a line step after the moved one, so that the arc still
    // begins on its own ellipse.
    VectorStep to_start = p[0];
    to_start.kind = VectorStep::kLine;
    p[0].x -= kHalf * ux;
    p[0].y -= kHalf * uy;
    p.insert(p.begin() + 1, to_start);
  } else {
    // Points that coincide with the start give no direction, so the search goes on to the first
    // line step that lies elsewhere.
    for (size_t i = 1; i < p.size() && p[i].kind == VectorStep::kLine; ++i)
      if (heading(p[i].x, p[i].y, p[0].x, p[0].y, ux, uy)) {
        p[0].x += kHalf * ux;
        p[0].y += kHalf * uy;
        break;
      }
  }
  // Taken after the insertion above, which may move the path's storage and would leave an earlier
  // reference dangling.
  VectorStep& last = p.back();
  if (last.kind == VectorStep::kArc) {
    arc_heading(last.arc, last.arc.from + last.arc.span, ux, uy);
    // The arc's end must stay on its ellipse, so the extension is a line step of its own, copied
    // before push_back can invalidate `last`.
    VectorStep on = last;
    on.kind = VectorStep::kLine;
    on.x += kHalf * ux;
    on.y += kHalf * uy;
    p.push_back(on);
    return;
  }
  // Walks back from the step before the last, past points that coincide with the end, to find the
  // direction in which the path arrives.
  for (size_t i = p.size() - 1; i-- > 0;) {
    if (heading(p[i].x, p[i].y, last.x, last.y, ux, uy)) {
      last.x += kHalf * ux;
      last.y += kHalf * uy;
      return;
    }
    if (p[i].kind != VectorStep::kLine) return;
  }
}

// A device path in the pen's space.
void to_pen_space(VectorPath& p, const VectorPen& pen) {
  if (pen.y_scale == 1) return;
  for (VectorStep& s : p) {
    // Only y values are scaled. The arc's angles are parameters of the ellipse, so from and span
    // hold unchanged in the scaled space.
    s.y /= pen.y_scale;
    s.arc.cy /= pen.y_scale;
    s.arc.ry /= pen.y_scale;
  }
}

}  // namespace

StyledLine styled_line(const std::vector<int>& xy, const LineStyle& style, const VectorArc* curve) {
  StyledLine out;
  const int n = static_cast<int>(xy.size() / 2);
  if (n < 2) return out;
  const bool wide = style.width > 1;
  ArrowHead begin, end;
  // The head is looked for from this end inwards, index step 1 here and -1 at the other end. An
  // end whose head cannot be shaped counts as having no arrow.
  const bool arrow_begin = style.begin_style == 1 && arrow_head_shape(xy, 0, 1, style.width, begin);
  const bool arrow_end = style.end_style == 1 && arrow_head_shape(xy, n - 1, -1, style.width, end);
  const bool closed = xy[0] == xy[2 * n - 2] && xy[1] == xy[2 * n - 1];

  // Wide lines end at the bases of their arrow heads.
  const bool cut_begin = wide && arrow_begin, cut_end = wide && arrow_end;
  // Indices of the outermost points still on the line once the heads have taken their length; a
  // one-pixel line keeps its full path beneath its heads.
  const int first = cut_begin ? begin.kept : 0, last = cut_end ? end.kept : n - 1;
  VectorPath& p = out.path;
  if (cut_begin) {
    p.push_back(step(VectorStep::kMove, begin.base_x, begin.base_y));
    p.push_back(step(VectorStep::kLine, xy[2 * first], xy[2 * first + 1]));
  } else if (curve) {
    double x, y;
    vector_arc_point(*curve, curve->from, x, y);
    p.push_back(step(VectorStep::kMove, x, y));
  } else {
    p.push_back(step(VectorStep::kMove, xy[0], xy[1]));
  }
  if (curve) {
    const double a0 = cut_begin ? vector_arc_angle(*curve, xy[2 * first], xy[2 * first + 1]) : curve->from;
    const double a1 = cut_end ? vector_arc_angle(*curve, xy[2 * last], xy[2 * last + 1]) : curve->from + curve->span;
    if (cut_begin) {
      double x, y;
      vector_arc_point(*curve, a0, x, y);
      // The kept point is a rounded sample, so this short line joins it to the exact point of the
      // arc at the same angle.
      p.push_back(step(VectorStep::kLine, x, y));
    }
    // When the heads leave no arc between them, the path gets none.
    if (a1 > a0) {
      VectorArc a = *curve;
      a.from = a0;
      a.span = a1 - a0;
      p.push_back(arc_step(a));
    }
  } else {
    for (int i = first + 1; i <= last; ++i) p.push_back(step(VectorStep::kLine, xy[2 * i], xy[2 * i + 1]));
    // The close step makes the start a joint instead of two ends. Two equal points are not an
    // outline, and a path cut for an arrow no longer meets itself.
    if (closed && !cut_begin && !cut_end && n > 2) p.push_back(step(VectorStep::kClose, xy[0], xy[1]));
  }
  if (cut_end) p.push_back(step(VectorStep::kLine, end.base_x, end.base_y));

  for (const ArrowHead* a : {arrow_begin ? &begin : nullptr, arrow_end ? &end : nullptr}) {
    if (!a) continue;
    std::array<double, 6> t;
    std::copy(a->triangle, a->triangle + 6, t.begin());
    out.arrows.push_back(t);
  }
  if (!wide) return out;
  out.pen = vector_pen(style);
  // A closed line has a disc at its ends too, as at its other joints.
  out.round_ends = closed || (style.begin_style == 2 && style.end_style == 2);
  if (!out.round_ends) {
    // Must come before to_pen_space: the half pixel is a device distance and would otherwise be
    // stretched vertically by the pen's scale.
    extend_ends(p);
    // A round end on one side only: a disc, as the raster line draws it.
    auto disc = [&](int i) {
      // Centred on the original end point, not the extended one, and left in device units while
      // the path is scaled below.
      out.discs.push_back(VectorArc{double(xy[2 * i]), double(xy[2 * i + 1]), out.pen.rx(), out.pen.ry(), 0, 3600});
    };
    if (style.begin_style == 2 && !arrow_begin) disc(0);
    if (style.end_style == 2 && !arrow_end) disc(n - 1);
  }
  to_pen_space(p, out.pen);
  return out;
}

StyledLine styled_outline(const VectorPath& closed, const LineStyle& style) {
  StyledLine out;
  out.path = closed;
  // A one-pixel outline keeps the default pen, whose scale of 1 makes pen space and device space
  // the same.
  if (style.width <= 1) return out;
  out.pen = vector_pen(style);
  out.round_ends = true;
  to_pen_space(out.path, out.pen);
  return out;
}

LineDashes line_dashes(uint16_t mask) {
  LineDashes d;
  // Beyond this point the mask has both set and clear bits, which the search for a run's start
  // relies on to finish.
  if (mask == 0xFFFF || mask == 0) return d;
  bool bit[16];
  // The highest bit of the mask is the first unit of the pattern.
  for (int i = 0; i < 16; ++i) bit[i] = (mask >> (15 - i)) & 1;
  int start = 0;
  while (!(bit[start] && !bit[(start + 15) % 16])) ++start;
  // The inner loop advances i, so the runs together cover exactly 16 bits. They start with a set
  // run and end with a clear one, hence the lengths come in dash and gap pairs.
  for (int i = 0; i < 16;) {
    const bool on = bit[(start + i) % 16];
    int run = 0;
    while (i < 16 && bit[(start + i) % 16] == on) ++run, ++i;
    // A single set bit becomes a dash of length 0, drawn by its caps alone.
    d.lengths.push_back(on ? run - 1 : run + 1);
  }
  // Mask 0x0FF0 has its set run at bits 4 to 11, so start is 4, the lengths are 7 and 9 and the
  // offset is 12: the stroke begins in the gap, 4 units before the dash.
  d.offset = start ? 16 - start : 0;
  return d;
}

int vector_mode(const Workstation& ws) {
  return ws.write_mode >= 1 && ws.write_mode <= 4 ? ws.write_mode : kModeReplace;
}

bool vector_line_visible(const Workstation& ws, uint16_t mask) {
  const int mode = vector_mode(ws);
  if (mode == kModeReverseTransparent) return mask != 0xFFFF;
  // An empty mask draws nothing in transparent or XOR mode, but in replace mode its gaps are still
  // painted.
  return mask != 0 || mode == kModeReplace;
}

bool vector_line_has_gaps(const Workstation& ws, uint16_t mask, int width) {
  // An empty mask counts as one long gap here, while a wide line reports none whatever its mask.
  return vector_mode(ws) == kModeReplace && width <= 1 && mask != 0xFFFF;
}

}  // namespace gemrt

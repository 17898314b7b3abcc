// The shapes of the output calls as the workstations that write vectors
// draw them: paths of straight steps and true elliptical arcs in device
// units, the arrow heads and round ends of styled lines, and the dashes of
// line styles. Sizes, radii, arrow heads and corners come from the raster
// VDI's geometry (line_style_of, arrow_head_shape, arc_range,
// vdi_gdp_shape), so that every device draws the same shapes.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "runtime/vdi/calls.h"

namespace gemrt {

// An elliptical arc round (cx, cy): from the angle `from` over `span`
// tenths of a degree, counter-clockwise on the screen (y down) for a
// positive span, clockwise for a negative one; 0 is 3 o'clock.
struct VectorArc {
  double cx = 0, cy = 0, rx = 0, ry = 0, from = 0, span = 0;
};

struct VectorStep {
  enum Kind : uint8_t { kMove, kLine, kArc, kClose } kind = kMove;
  double x = 0, y = 0;  // where the step ends (an arc's end point too)
  VectorArc arc;        // kArc
};
using VectorPath = std::vector<VectorStep>;

// The point of an arc's ellipse at an angle (tenths of a degree).
void vector_arc_point(const VectorArc& a, double tenths, double& x, double& y);
// The angle of a point on an arc's ellipse, not before the arc's start
// (the inverse of vector_arc_point).
double vector_arc_angle(const VectorArc& a, double x, double y);

// The arc a v_arc, v_ellarc, v_pieslice or v_ellpie call draws between its
// two angles (arc_range), with the radii taken positive.
VectorArc vector_arc(int cx, int cy, int rx, int ry, int begin, int end);

// The corners of a small arc, which the screen draws as a polygon of
// curve_segments (4) chords: whole units along the arc, as the raster VDI
// places them (curve_corner_offset); empty when the arc is large enough to be drawn as a curve.
std::vector<int> vector_small_curve(const VectorArc& a);

// The true curve drawn for an arc too large for vector_small_curve. The
// screen draws the arc as curve_segments chords whose corners lie on the
// ellipse and whose middles lie r (1 - cos h) inside it, h being half the
// turn of one chord: 2.3 pixels for the octagon of a 30-pixel circle. The
// ellipse with both radii shorter by half that runs midway between corners
// and chords, so it keeps within r (1 - cos h) / 2 of the screen's polygon
// (1.3 pixels at most, at 35 pixels, and under one pixel from 44 pixels
// on, where there are more chords) and stays a curve at any magnification.
VectorArc vector_screen_curve(const VectorArc& a);

// A polygon through the first `n` points, closed.
VectorPath vector_polygon(const std::vector<int>& xy);
// A pie: centre, the arc's start, the arc, closed.
VectorPath vector_pie(const VectorArc& a);
// A rounded box's outline, clockwise on the screen from the top left, with
// quarter-ellipse corners of radii rx and ry (square corners for 0).
VectorPath vector_rounded_box(int x0, int y0, int x1, int y1, int rx, int ry);
// The outer edge of the pixels of a bar's corners: from pixel centre to
// pixel centre, as the perimeter runs along its outer pixels.
VectorPath vector_bar(int x0, int y0, int x1, int y1);

// The pen a line is stroked with. The screen's pen for a wide line reaches
// pen_x pixels to either side across and pen_y up and down (line_style_of:
// a width-5 line is 7 pixels wide upright and 5 lying), and its pixels
// cover half a pixel past that: an ellipse of radii pen_x + 1/2 and
// pen_y + 1/2. A round pen of `width` 2 pen_x + 1 drawn under a y-scale of
// `y_scale` = (2 pen_y + 1) / (2 pen_x + 1) is that ellipse; its butt ends
// lie along the ellipse's diameter conjugate to the line, as the screen's
// quadrilaterals end. A one-pixel line's pen is width 1 at scale 1.
struct VectorPen {
  int width = 1;
  double y_scale = 1;
  // The radii of the pen's disc in device units.
  double rx() const { return width / 2.0; }
  double ry() const { return width * y_scale / 2.0; }
};
VectorPen vector_pen(const LineStyle& style);

// A line in a line style, as its writer strokes it with `pen`: its path in
// the pen's space (device y divided by the pen's y_scale; device units for
// a one-pixel line), cut back to the bases of its arrow heads when it is
// wide, its squared ends half a pixel past the end points as the screen's
// pixels reach; the arrow heads (tip, then the two corners of the base) and
// the discs of a round end on one side only, in device units; and whether
// both ends are round. The joins of a wide line are round: the screen puts
// a disc of its pen at every joint.
struct StyledLine {
  VectorPath path;
  VectorPen pen;
  std::vector<std::array<double, 6>> arrows;
  std::vector<VectorArc> discs;  // whole ellipses
  bool round_ends = false;
};
// `curve`, when given, is the arc the points `xy` were sampled along (for
// its arrow heads): the path then follows the arc itself.
StyledLine styled_line(const std::vector<int>& xy, const LineStyle& style, const VectorArc* curve);
// A closed outline (a rounded box's) in a line style: no ends, every joint
// round.
StyledLine styled_outline(const VectorPath& closed, const LineStyle& style);
// Points along an arc, close enough for the arrow heads of arcs.
std::vector<int> vector_arc_samples(const VectorArc& a);

// The dashes of a one-pixel line's style mask, one bit per device unit,
// for a stroke with square caps: the lengths of the runs from the start of
// a run of set bits, each dash a unit shorter and each gap a unit longer
// (the caps add half a unit at both ends of a dash), and the offset that
// keeps the pattern's phase. Empty for a solid mask.
struct LineDashes {
  std::vector<int> lengths;
  int offset = 0;
};
LineDashes line_dashes(uint16_t mask);

// The writing modes' rule for lines: whether a line in this style draws
// anything (reverse transparent draws the gaps alone), and whether the
// replace mode paints the gaps of its dashes in colour 0 first.
bool vector_line_visible(const Workstation& ws, uint16_t mask);
bool vector_line_has_gaps(const Workstation& ws, uint16_t mask, int width);
// The writing mode of a workstation, replace for an unknown one.
int vector_mode(const Workstation& ws);

// The smallest tile (1, 2, 4, 8 or 16 on each side) that repeats into a
// 16x16 pattern whose pixels `same(x0, y0, x1, y1)` compares.
template <typename Same>
void smallest_tile(Same same, int& tile_w, int& tile_h) {
  auto repeats = [&](int w, int h) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x)
        if (!same(x, y, x % w, y % h)) return false;
    return true;
  };
  tile_w = tile_h = 16;
  for (int w : {1, 2, 4, 8})
    if (tile_w == 16 && repeats(w, 16)) tile_w = w;
  for (int h : {1, 2, 4, 8})
    if (tile_h == 16 && repeats(tile_w, h)) tile_h = h;
}

}  // namespace gemrt

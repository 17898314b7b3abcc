// Lines, markers, filled areas, rectangles and the generalised drawing
// primitives as SVG elements. Curves are SVG arcs, not polygons, midway
// between the corners and chords of the screen's polygons; sizes, radii,
// arrow heads and rounded corners come from the raster VDI's own geometry,
// so that both draw the same shapes.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "runtime/vdi/svg/svg_calls.h"
#include "runtime/vdi/vector_shape.h"

namespace gemrt {

namespace {

void num(std::string& out, double v) { svg_number(out, v); }

void point(std::string& d, char command, double x, double y) {
  d += command;
  num(d, x);
  d += ' ';
  num(d, y);
}

// One SVG elliptical-arc segment to (x, y), never the large arc; `sweep`
// picks the direction (1: clockwise on the screen).
void arc_segment(std::string& d, double rx, double ry, bool sweep, double x, double y) {
  d += 'A';
  num(d, rx);
  d += ' ';
  num(d, ry);
  d += sweep ? " 0 0 1 " : " 0 0 0 ";
  num(d, x);
  d += ' ';
  num(d, y);
}

// An elliptical arc from the current point at its start, as SVG arcs (two
// halves for a whole turn).
void arc_to(std::string& d, const VectorArc& a) {
  const int pieces = a.span > 1800 ? 2 : 1;
  for (int i = 1; i <= pieces; ++i) {
    double x, y;
    vector_arc_point(a, a.from + a.span * i / pieces, x, y);
    arc_segment(d, a.rx, a.ry, false, x, y);
  }
}

// Whether attributes paint anything: an element with neither fill nor
// stroke (a hollow interior in a transparent mode without its perimeter) is
// left out.
bool paints(const std::string& attributes) {
  const bool no_fill = attributes.find(" fill=\"none\"") != std::string::npos;
  const bool no_stroke = attributes.find(" stroke=\"none\"") != std::string::npos ||
                         attributes.find(" stroke=\"") == std::string::npos;
  return !(no_fill && no_stroke);
}

void element(SvgState& s, const std::string& group, const std::string& text) {
  if (!paints(group)) return;
  s.doc.group(group);
  s.doc.element() += text;
  s.doc.done();
}

void path_element(SvgState& s, const std::string& group, const std::string& d) {
  element(s, group, "<path d=\"" + d + "\"/>\n");
}

// A line of the workstation's style as one path; `curve`, when given,
// writes the path between the (possibly shortened) ends instead of straight
// segments through `xy` (arcs draw their curve, with `xy` sampled along it
// for the arrow heads).
void line_shape(SvgState& s, const Workstation& ws, const std::vector<int>& xy, const LineStyle& style,
                int colour, const VectorArc* curve) {
  const int n = static_cast<int>(xy.size() / 2);
  if (n < 2) return;
  const std::string common = svg_common(s, ws);
  const bool wide = style.width > 1;
  ArrowHead begin, end;
  const bool arrow_begin = style.begin_style == 1 && arrow_head_shape(xy, 0, 1, style.width, begin);
  const bool arrow_end = style.end_style == 1 && arrow_head_shape(xy, n - 1, -1, style.width, end);
  const bool closed = xy[0] == xy[2 * n - 2] && xy[1] == xy[2 * n - 1];

  // The path: wide lines end at the bases of their arrow heads.
  std::string d;
  const bool cut_begin = wide && arrow_begin, cut_end = wide && arrow_end;
  const int first = cut_begin ? begin.kept : 0, last = cut_end ? end.kept : n - 1;
  if (cut_begin) {
    point(d, 'M', begin.base_x, begin.base_y);
    point(d, 'L', xy[2 * first], xy[2 * first + 1]);
  } else if (curve) {
    double x, y;
    vector_arc_point(*curve, curve->from, x, y);
    point(d, 'M', x, y);
  } else {
    point(d, 'M', xy[0], xy[1]);
  }
  if (curve) {
    const double a0 = cut_begin ? vector_arc_angle(*curve, xy[2 * first], xy[2 * first + 1]) : curve->from;
    const double a1 = cut_end ? vector_arc_angle(*curve, xy[2 * last], xy[2 * last + 1]) : curve->from + curve->span;
    if (cut_begin) {
      double x, y;
      vector_arc_point(*curve, a0, x, y);
      point(d, 'L', x, y);
    }
    if (a1 > a0) arc_to(d, VectorArc{curve->cx, curve->cy, curve->rx, curve->ry, a0, a1 - a0});
  } else {
    for (int i = first + 1; i <= last; ++i) {
      d += i == first + 1 ? 'l' : ' ';
      num(d, xy[2 * i] - xy[2 * i - 2]);
      d += ' ';
      num(d, xy[2 * i + 1] - xy[2 * i - 1]);
    }
    if (closed && !cut_begin && !cut_end && n > 2) d += 'z';
  }
  if (cut_end) point(d, 'L', end.base_x, end.base_y);

  // Replace mode paints the gaps of a dashed line in colour 0 first.
  if (vector_line_has_gaps(ws, style.mask, style.width))
    path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, 0, 0xFFFF, 1, false), d);
  const bool round_both = wide && (closed || (style.begin_style == 2 && style.end_style == 2));
  if (vector_line_visible(ws, wide ? 0xFFFF : style.mask))
    path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, colour, style.mask, style.width, round_both), d);

  const std::string solid = svg_solid(s, ws, colour);
  if (solid.empty()) return;
  for (const ArrowHead* a : {arrow_begin ? &begin : nullptr, arrow_end ? &end : nullptr}) {
    if (!a) continue;
    std::string t;
    point(t, 'M', a->triangle[0], a->triangle[1]);
    point(t, 'L', a->triangle[2], a->triangle[3]);
    point(t, 'L', a->triangle[4], a->triangle[5]);
    t += 'z';
    path_element(s, common + solid, t);
  }
  // A round end on one side only: a disc, as the raster line draws it.
  if (wide && !round_both) {
    const double r = style.width / 2.0;
    auto disc = [&](int i) {
      std::string e = "<circle cx=\"";
      num(e, xy[2 * i]);
      e += "\" cy=\"";
      num(e, xy[2 * i + 1]);
      e += "\" r=\"";
      num(e, r);
      e += "\"/>\n";
      element(s, common + solid, e);
    };
    if (style.begin_style == 2 && !arrow_begin) disc(0);
    if (style.end_style == 2 && !arrow_end) disc(n - 1);
  }
}

void arc_line(SvgState& s, const Workstation& ws, int cx, int cy, int rx, int ry, int begin, int end) {
  const VectorArc c = vector_arc(cx, cy, rx, ry, begin, end);
  const std::vector<int> corners = vector_small_curve(c);
  if (!corners.empty()) {
    line_shape(s, ws, corners, line_style_of(ws), ws.line_color, nullptr);
    return;
  }
  // The arrow heads sit at the arc's own ends, as on the screen.
  const VectorArc curve = vector_screen_curve(c);
  line_shape(s, ws, vector_arc_samples(c), line_style_of(ws), ws.line_color, &curve);
}

void filled_path(SvgState& s, const Workstation& ws, const std::string& d) {
  path_element(s, svg_common(s, ws) + svg_filled(s, ws), d);
}

void pie(SvgState& s, const Workstation& ws, int cx, int cy, int rx, int ry, int begin, int end) {
  const VectorArc a = vector_arc(cx, cy, rx, ry, begin, end);
  std::string d;
  point(d, 'M', cx, cy);
  const std::vector<int> corners = vector_small_curve(a);
  if (!corners.empty()) {
    for (size_t i = 0; i + 1 < corners.size(); i += 2) point(d, 'L', corners[i], corners[i + 1]);
  } else {
    const VectorArc curve = vector_screen_curve(a);
    double x, y;
    vector_arc_point(curve, curve.from, x, y);
    point(d, 'L', x, y);
    arc_to(d, curve);
  }
  d += 'z';
  filled_path(s, ws, d);
}

void ellipse(SvgState& s, const Workstation& ws, int cx, int cy, int rx, int ry) {
  const VectorArc whole{double(cx), double(cy), double(std::abs(rx)), double(std::abs(ry)), 0, 3600};
  const std::vector<int> corners = vector_small_curve(whole);
  if (!corners.empty()) {
    std::string d;
    point(d, 'M', corners[0], corners[1]);
    for (size_t i = 2; i + 3 < corners.size(); i += 2) point(d, 'L', corners[i], corners[i + 1]);
    d += 'z';
    filled_path(s, ws, d);
    return;
  }
  const VectorArc curve = vector_screen_curve(whole);
  std::string e = "<ellipse cx=\"";
  num(e, cx);
  e += "\" cy=\"";
  num(e, cy);
  e += "\" rx=\"";
  num(e, curve.rx);
  e += "\" ry=\"";
  num(e, curve.ry);
  e += "\"/>\n";
  element(s, svg_common(s, ws) + svg_filled(s, ws), e);
}

// A rectangle covering the pixels x0..x1, y0..y1 (any order).
std::string pixel_rect(int x0, int y0, int x1, int y1) {
  std::string e = "<rect x=\"";
  num(e, std::min(x0, x1) - 0.5);
  e += "\" y=\"";
  num(e, std::min(y0, y1) - 0.5);
  e += "\" width=\"";
  num(e, std::abs(x1 - x0) + 1);
  e += "\" height=\"";
  num(e, std::abs(y1 - y0) + 1);
  e += "\"/>\n";
  return e;
}

// The rounded box's outline, clockwise on the screen from the top left.
std::string rounded_path(int x0, int y0, int x1, int y1, int rx, int ry) {
  std::string d;
  auto corner = [&](double x, double y) { arc_segment(d, rx, ry, true, x, y); };
  point(d, 'M', x0 + rx, y0);
  point(d, 'L', x1 - rx, y0);
  if (rx > 0 && ry > 0) corner(x1, y0 + ry);
  point(d, 'L', x1, y1 - ry);
  if (rx > 0 && ry > 0) corner(x1 - rx, y1);
  point(d, 'L', x0 + rx, y1);
  if (rx > 0 && ry > 0) corner(x0, y1 - ry);
  point(d, 'L', x0, y0 + ry);
  if (rx > 0 && ry > 0) corner(x0 + rx, y0);
  d += 'z';
  return d;
}

}  // namespace

void svg_path_points(std::string& d, const std::vector<int>& xy, size_t first, size_t end) {
  if (first >= end) return;
  point(d, 'M', xy[2 * first], xy[2 * first + 1]);
  for (size_t i = first + 1; i < end; ++i) {
    d += i == first + 1 ? 'l' : ' ';
    num(d, xy[2 * i] - xy[2 * i - 2]);
    d += ' ';
    num(d, xy[2 * i + 1] - xy[2 * i - 1]);
  }
}

void svg_polyline(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  line_shape(s, ws, xy, line_style_of(ws), ws.line_color, nullptr);
}

void svg_polymarker(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> centres;
  device_points(ws, pb.ptsin, point_count(pb), centres);
  if (centres.empty()) return;
  const int type = marker_type_of(ws);
  const std::string common = svg_common(s, ws);
  if (type == 1) {  // dots: one pixel each
    const std::string solid = svg_solid(s, ws, ws.marker_color);
    if (solid.empty()) return;
    for (size_t c = 0; c + 1 < centres.size(); c += 2)
      element(s, common + solid, pixel_rect(centres[c], centres[c + 1], centres[c], centres[c + 1]));
    return;
  }
  if (!vector_line_visible(ws, 0xFFFF)) return;
  const int scale = marker_draw_scale(ws);
  std::string d;
  for (size_t c = 0; c + 1 < centres.size(); c += 2) {
    const int* shape = marker_shape(type);
    while (int count = *shape++) {
      std::vector<int> stroke;
      for (int i = 0; i < count; ++i) {
        stroke.push_back(centres[c] + shape[2 * i] * scale);
        stroke.push_back(centres[c + 1] + shape[2 * i + 1] * scale);
      }
      shape += 2 * count;
      svg_path_points(d, stroke, 0, static_cast<size_t>(count));
    }
  }
  path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, ws.marker_color, 0xFFFF, 1, false), d);
}

void svg_fill_area(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  if (xy.size() < 4) return;
  std::string d;
  svg_path_points(d, xy, 0, xy.size() / 2);
  d += 'z';
  filled_path(s, ws, d);
}

void svg_fill_rectangle(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  element(s, svg_common(s, ws) + svg_fill(s, ws) + " stroke=\"none\"",
          pixel_rect(device_x(ws, pb.ptsin[0]), device_y(ws, pb.ptsin[1]), device_x(ws, pb.ptsin[2]),
                     device_y(ws, pb.ptsin[3])));
}

void svg_clear(SvgState& s, const Workstation& ws) {
  element(s, " fill=\"" + svg_colour(s, 0) + "\"", pixel_rect(0, 0, ws.max_x, ws.max_y));
}

void svg_gdp(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  const WORD* p = pb.ptsin;
  const int cx = device_x(ws, p[0]), cy = device_y(ws, p[1]);
  switch (pb.contrl[5]) {
    case 1: {  // bar: the perimeter runs along its outer pixels
      const int x1 = device_x(ws, p[2]), y1 = device_y(ws, p[3]);
      if (!ws.fill_perimeter) {
        element(s, svg_common(s, ws) + svg_filled(s, ws), pixel_rect(cx, cy, x1, y1));
        return;
      }
      std::string d;
      point(d, 'M', std::min(cx, x1), std::min(cy, y1));
      d += 'H';
      num(d, std::max(cx, x1));
      d += 'V';
      num(d, std::max(cy, y1));
      d += 'H';
      num(d, std::min(cx, x1));
      d += 'z';
      path_element(s, svg_common(s, ws) + svg_filled(s, ws), d);
      return;
    }
    case 2: {  // arc
      const int rx = device_width(ws, p[6]);
      arc_line(s, ws, cx, cy, rx, round_y_radius(ws, rx), pb.intin[0], pb.intin[1]);
      return;
    }
    case 3: {  // pie slice
      const int rx = device_width(ws, p[6]);
      pie(s, ws, cx, cy, rx, round_y_radius(ws, rx), pb.intin[0], pb.intin[1]);
      return;
    }
    case 4: {  // circle
      const int rx = device_width(ws, p[4]);
      ellipse(s, ws, cx, cy, rx, round_y_radius(ws, rx));
      return;
    }
    case 5:
      ellipse(s, ws, cx, cy, device_width(ws, p[2]), device_height(ws, p[3]));
      return;
    case 6:
      arc_line(s, ws, cx, cy, device_width(ws, p[2]), device_height(ws, p[3]), pb.intin[0], pb.intin[1]);
      return;
    case 7:
      pie(s, ws, cx, cy, device_width(ws, p[2]), device_height(ws, p[3]), pb.intin[0], pb.intin[1]);
      return;
    case 8: {  // rounded box: a closed line with squared ends
      int x0, y0, x1, y1, rx, ry;
      rounded_box_frame(ws, pb, x0, y0, x1, y1, rx, ry);
      LineStyle style = line_style_of(ws);
      const std::string common = svg_common(s, ws);
      const std::string d = rounded_path(x0, y0, x1, y1, rx, ry);
      if (vector_line_has_gaps(ws, style.mask, style.width))
        path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, 0, 0xFFFF, 1, false), d);
      if (vector_line_visible(ws, style.width > 1 ? 0xFFFF : style.mask))
        path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, ws.line_color, style.mask, style.width, false),
                     d);
      return;
    }
    case 9: {
      int x0, y0, x1, y1, rx, ry;
      rounded_box_frame(ws, pb, x0, y0, x1, y1, rx, ry);
      filled_path(s, ws, rounded_path(x0, y0, x1, y1, rx, ry));
      return;
    }
    default:
      return;
  }
}

}  // namespace gemrt

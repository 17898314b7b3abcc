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
// halves for a whole turn), clockwise on the screen for a negative span.
void arc_to(std::string& d, const VectorArc& a) {
  const int pieces = std::fabs(a.span) > 1800 ? 2 : 1;
  for (int i = 1; i <= pieces; ++i) {
    double x, y;
    vector_arc_point(a, a.from + a.span * i / pieces, x, y);
    arc_segment(d, a.rx, a.ry, a.span < 0, x, y);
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
  if (!paints(group)) return;
  s.doc.group(group);
  std::string& out = s.doc.element();
  out += "<path d=\"";
  out += d;
  out += "\"/>\n";
  s.doc.done();
}

// Path data of a vector path. The straight steps of a path without arcs
// go as relative steps while they run between whole units ("M10 20l5 0 0
// 5"), the others, and every step of a path with arcs, as absolute ones.
std::string path_data(const VectorPath& p) {
  bool arcs = false;
  for (const VectorStep& step : p) arcs = arcs || step.kind == VectorStep::kArc;
  auto whole = [](double v) { return v == std::floor(v); };
  std::string d;
  d.reserve(12 * p.size());
  bool relative = false;  // within a run of relative steps
  double x = 0, y = 0;
  for (const VectorStep& step : p) {
    switch (step.kind) {
      case VectorStep::kMove:
        point(d, 'M', step.x, step.y);
        relative = false;
        break;
      case VectorStep::kLine:
        if (!arcs && whole(x) && whole(y) && whole(step.x) && whole(step.y)) {
          d += relative ? ' ' : 'l';
          num(d, step.x - x);
          d += ' ';
          num(d, step.y - y);
          relative = true;
        } else {
          point(d, 'L', step.x, step.y);
          relative = false;
        }
        break;
      case VectorStep::kArc:
        arc_to(d, step.arc);
        relative = false;
        break;
      case VectorStep::kClose:
        d += 'z';
        relative = false;
        break;
    }
    x = step.x;
    y = step.y;
  }
  return d;
}

// A styled line: the gaps of a dashed line painted in colour 0 first in
// replace mode, the line under its pen's scale, its arrow heads and discs.
void stroke_line(SvgState& s, const Workstation& ws, const StyledLine& line, const LineStyle& style, int colour) {
  const std::string common = svg_common(s, ws);
  std::string shape = "<path";
  if (line.pen.y_scale != 1) {
    shape += " transform=\"scale(1 ";
    svg_fine_number(shape, line.pen.y_scale);
    shape += ")\"";
  }
  shape += " d=\"" + path_data(line.path) + "\"/>\n";
  if (vector_line_has_gaps(ws, style.mask, style.width))
    element(s, common + " fill=\"none\"" + svg_stroke(s, ws, 0, 0xFFFF, 1, false), shape);
  if (vector_line_visible(ws, style.width > 1 ? 0xFFFF : style.mask))
    element(s, common + " fill=\"none\"" + svg_stroke(s, ws, colour, style.mask, line.pen.width, line.round_ends),
            shape);

  const std::string solid = svg_solid(s, ws, colour);
  if (solid.empty()) return;
  for (const auto& t : line.arrows) {
    std::string d;
    point(d, 'M', t[0], t[1]);
    point(d, 'L', t[2], t[3]);
    point(d, 'L', t[4], t[5]);
    d += 'z';
    path_element(s, common + solid, d);
  }
  for (const VectorArc& disc : line.discs) {
    std::string e = "<ellipse cx=\"";
    num(e, disc.cx);
    e += "\" cy=\"";
    num(e, disc.cy);
    e += "\" rx=\"";
    num(e, disc.rx);
    e += "\" ry=\"";
    num(e, disc.ry);
    e += "\"/>\n";
    element(s, common + solid, e);
  }
}

// A line of the workstation's style; `curve`, when given, is the arc the
// points `xy` were sampled along (for the arrow heads), drawn as a curve.
void line_shape(SvgState& s, const Workstation& ws, const std::vector<int>& xy, const LineStyle& style,
                int colour, const VectorArc* curve) {
  if (xy.size() < 4) return;
  stroke_line(s, ws, styled_line(xy, style, curve), style, colour);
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

}  // namespace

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
  VectorPath strokes;
  for (size_t c = 0; c + 1 < centres.size(); c += 2) {
    const int* shape = marker_shape(type);
    while (int count = *shape++) {
      for (int i = 0; i < count; ++i) {
        VectorStep corner;
        corner.kind = i ? VectorStep::kLine : VectorStep::kMove;
        corner.x = centres[c] + shape[2 * i] * scale;
        corner.y = centres[c + 1] + shape[2 * i + 1] * scale;
        strokes.push_back(corner);
      }
      shape += 2 * count;
    }
  }
  path_element(s, common + " fill=\"none\"" + svg_stroke(s, ws, ws.marker_color, 0xFFFF, 1, false),
               path_data(strokes));
}

void svg_fill_area(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  if (xy.size() < 4) return;
  filled_path(s, ws, path_data(vector_polygon(xy)));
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
  const GdpShape g = vdi_gdp_shape(ws, pb);
  switch (g.kind) {
    case GdpShape::kBar: {  // the perimeter runs along its outer pixels
      if (!ws.fill_perimeter) {
        element(s, svg_common(s, ws) + svg_filled(s, ws), pixel_rect(g.x0, g.y0, g.x1, g.y1));
        return;
      }
      std::string d;
      point(d, 'M', std::min(g.x0, g.x1), std::min(g.y0, g.y1));
      d += 'H';
      num(d, std::max(g.x0, g.x1));
      d += 'V';
      num(d, std::max(g.y0, g.y1));
      d += 'H';
      num(d, std::min(g.x0, g.x1));
      d += 'z';
      path_element(s, svg_common(s, ws) + svg_filled(s, ws), d);
      return;
    }
    case GdpShape::kArc:
      arc_line(s, ws, g.cx, g.cy, g.rx, g.ry, g.begin, g.end);
      return;
    case GdpShape::kPie:
      pie(s, ws, g.cx, g.cy, g.rx, g.ry, g.begin, g.end);
      return;
    case GdpShape::kEllipse:
      ellipse(s, ws, g.cx, g.cy, g.rx, g.ry);
      return;
    case GdpShape::kRoundedBox: {  // a closed line
      const LineStyle style = line_style_of(ws);
      stroke_line(s, ws, styled_outline(vector_rounded_box(g.x0, g.y0, g.x1, g.y1, g.rx, g.ry), style), style,
                  ws.line_color);
      return;
    }
    case GdpShape::kFilledRoundedBox:
      filled_path(s, ws, path_data(vector_rounded_box(g.x0, g.y0, g.x1, g.y1, g.rx, g.ry)));
      return;
    case GdpShape::kNone:
      return;
  }
}

}  // namespace gemrt

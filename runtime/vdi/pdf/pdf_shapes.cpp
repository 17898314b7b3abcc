// Lines, markers, filled areas, rectangles and the generalised drawing
// primitives as PDF paths, from the vector shapes of the raster VDI's
// geometry: curves are true arcs, not polygons, midway between the corners
// and chords of the screen's polygons.
#include <algorithm>
#include <cstdlib>

#include "runtime/vdi/pdf/pdf_calls.h"

namespace gemrt {

namespace {

// A styled line: the gaps of a dashed line painted in colour 0 first in
// replace mode, the line under its pen's scale, its arrow heads and discs.
void stroke_line(PdfState& s, const Workstation& ws, const StyledLine& line, const LineStyle& style) {
  std::string& c = pdf_begin(s, ws);
  std::string path;
  pdf_path(path, line.path);
  if (vector_line_has_gaps(ws, style.mask, style.width) && pdf_stroke_paint(s, ws, 0, 0xFFFF, 1, false))
    c += path + "S\n";
  if (vector_line_visible(ws, style.width > 1 ? 0xFFFF : style.mask) &&
      pdf_stroke_paint(s, ws, ws.line_color, style.mask, line.pen.width, line.round_ends)) {
    if (line.pen.y_scale == 1) {
      c += path + "S\n";
    } else {
      // The paint is set outside, so that it outlasts the restore.
      c += "q 1 0 0 ";
      pdf_number(c, line.pen.y_scale, 6);
      c += " 0 0 cm " + path + "S Q\n";
    }
  }
  if ((!line.arrows.empty() || !line.discs.empty()) && pdf_solid_paint(s, ws, ws.line_color)) {
    // Each a shape of its own: where two overlap, both are painted.
    for (const auto& t : line.arrows) {
      pdf_numbers(c, {t[0], t[1]});
      c += "m ";
      pdf_numbers(c, {t[2], t[3]});
      c += "l ";
      pdf_numbers(c, {t[4], t[5]});
      c += "l h f\n";
    }
    for (const VectorArc& disc : line.discs) {
      VectorStep arc;
      arc.kind = VectorStep::kArc;
      arc.arc = disc;
      pdf_path(c, {arc});
      c += "h f\n";
    }
  }
  pdf_end(s);
}

// A line of the workstation's style through the points `xy`; `curve`, when
// given, is the arc they were sampled along, drawn as a curve.
void draw_line(PdfState& s, const Workstation& ws, const std::vector<int>& xy, const VectorArc* curve) {
  if (xy.size() < 4) return;
  const LineStyle style = line_style_of(ws);
  stroke_line(s, ws, styled_line(xy, style, curve), style);
}

// Arcs, pies and ellipses small enough that the screen draws them as
// polygons of four chords are those polygons here too.
void arc_line(PdfState& s, const Workstation& ws, int cx, int cy, int rx, int ry, int begin, int end) {
  const VectorArc a = vector_arc(cx, cy, rx, ry, begin, end);
  const std::vector<int> corners = vector_small_curve(a);
  if (!corners.empty()) {
    draw_line(s, ws, corners, nullptr);
    return;
  }
  // The arrow heads sit at the arc's own ends, as on the screen.
  const VectorArc curve = vector_screen_curve(a);
  draw_line(s, ws, vector_arc_samples(a), &curve);
}

void filled(PdfState& s, const Workstation& ws, const VectorPath& path) {
  pdf_begin(s, ws);
  std::string p;
  pdf_path(p, path);
  pdf_fill_shape(s, ws, p);
  pdf_end(s);
}

void pie(PdfState& s, const Workstation& ws, const VectorArc& a) {
  std::vector<int> corners = vector_small_curve(a);
  if (corners.empty()) {
    filled(s, ws, vector_pie(vector_screen_curve(a)));
    return;
  }
  corners.insert(corners.begin(), {static_cast<int>(a.cx), static_cast<int>(a.cy)});
  filled(s, ws, vector_polygon(corners));
}

void ellipse(PdfState& s, const Workstation& ws, int cx, int cy, int rx, int ry) {
  VectorArc whole{double(cx), double(cy), double(std::abs(rx)), double(std::abs(ry)), 0, 3600};
  std::vector<int> corners = vector_small_curve(whole);
  if (!corners.empty()) {
    corners.resize(corners.size() - 2);  // the last corner is the first
    filled(s, ws, vector_polygon(corners));
    return;
  }
  const VectorArc curve = vector_screen_curve(whole);
  VectorPath p(1);
  vector_arc_point(curve, 0, p[0].x, p[0].y);
  VectorStep arc;
  arc.kind = VectorStep::kArc;
  arc.arc = curve;
  arc.x = p[0].x;
  arc.y = p[0].y;
  p.push_back(arc);
  VectorStep close;
  close.kind = VectorStep::kClose;
  p.push_back(close);
  filled(s, ws, p);
}

// A rectangle covering the pixels x0..x1, y0..y1 (any order).
void pixel_rect(std::string& c, int x0, int y0, int x1, int y1) {
  pdf_rectangle(c, std::min(x0, x1) - 0.5, std::min(y0, y1) - 0.5, std::abs(x1 - x0) + 1, std::abs(y1 - y0) + 1);
}

}  // namespace

void pdf_polyline(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  draw_line(s, ws, xy, nullptr);
}

void pdf_polymarker(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> centres;
  device_points(ws, pb.ptsin, point_count(pb), centres);
  if (centres.empty()) return;
  const int type = marker_type_of(ws);
  std::string& out = pdf_begin(s, ws);
  if (type == 1) {  // dots: one pixel each
    if (pdf_solid_paint(s, ws, ws.marker_color)) {
      for (size_t c = 0; c + 1 < centres.size(); c += 2) pixel_rect(out, centres[c], centres[c + 1], centres[c], centres[c + 1]);
      out += "f\n";
    }
    pdf_end(s);
    return;
  }
  if (vector_line_visible(ws, 0xFFFF) && pdf_stroke_paint(s, ws, ws.marker_color, 0xFFFF, 1, false)) {
    const int scale = marker_draw_scale(ws);
    for (size_t c = 0; c + 1 < centres.size(); c += 2) {
      const int* shape = marker_shape(type);
      while (int count = *shape++) {
        for (int i = 0; i < count; ++i) {
          pdf_numbers(out, {double(centres[c] + shape[2 * i] * scale), double(centres[c + 1] + shape[2 * i + 1] * scale)});
          out += i == 0 ? "m " : "l ";
        }
        shape += 2 * count;
      }
    }
    out += "S\n";
  }
  pdf_end(s);
}

void pdf_fill_area(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  std::vector<int> xy;
  device_points(ws, pb.ptsin, point_count(pb), xy);
  if (xy.size() < 4) return;
  filled(s, ws, vector_polygon(xy));
}

void pdf_fill_rectangle(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  std::string& c = pdf_begin(s, ws);
  if (pdf_fill_paint(s, ws)) {
    pixel_rect(c, device_x(ws, pb.ptsin[0]), device_y(ws, pb.ptsin[1]), device_x(ws, pb.ptsin[2]),
               device_y(ws, pb.ptsin[3]));
    c += "f\n";
  }
  pdf_end(s);
}

void pdf_clear(PdfState& s, const Workstation& ws) {
  pdf_fill_rgb(s, s.palette.of_index(0));
  std::string& c = s.doc.writer().content();
  pixel_rect(c, 0, 0, ws.max_x, ws.max_y);
  c += "f\n";
}

void pdf_gdp(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  const GdpShape g = vdi_gdp_shape(ws, pb);
  switch (g.kind) {
    case GdpShape::kBar: {  // the perimeter runs along its outer pixels
      if (ws.fill_perimeter) {
        filled(s, ws, vector_bar(g.x0, g.y0, g.x1, g.y1));
        return;
      }
      pdf_begin(s, ws);
      std::string rect;
      pixel_rect(rect, g.x0, g.y0, g.x1, g.y1);
      pdf_fill_shape(s, ws, rect);
      pdf_end(s);
      return;
    }
    case GdpShape::kArc:
      arc_line(s, ws, g.cx, g.cy, g.rx, g.ry, g.begin, g.end);
      return;
    case GdpShape::kPie:
      pie(s, ws, vector_arc(g.cx, g.cy, g.rx, g.ry, g.begin, g.end));
      return;
    case GdpShape::kEllipse:
      ellipse(s, ws, g.cx, g.cy, g.rx, g.ry);
      return;
    case GdpShape::kRoundedBox: {  // a closed line
      const LineStyle style = line_style_of(ws);
      stroke_line(s, ws, styled_outline(vector_rounded_box(g.x0, g.y0, g.x1, g.y1, g.rx, g.ry), style), style);
      return;
    }
    case GdpShape::kFilledRoundedBox:
      filled(s, ws, vector_rounded_box(g.x0, g.y0, g.x1, g.y1, g.rx, g.ry));
      return;
    case GdpShape::kNone:
      return;
  }
}

}  // namespace gemrt

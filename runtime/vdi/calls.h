// The VDI calls of the graphics families, one function per opcode, called by
// the dispatcher with the workstation and the call's parameter arrays; and
// the coordinate mapping they share.
#pragma once
#include <vector>

#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

// Control (control.cpp)
void vdi_open_workstation(const VdiParams& pb);           // 1
void vdi_close_workstation(Workstation& ws);              // 2
void vdi_open_virtual_workstation(const VdiParams& pb);   // 100
void vdi_extended_inquire(Workstation& ws, const VdiParams& pb);  // 102
void vdi_set_clip(Workstation& ws, const VdiParams& pb);  // 129
void vdi_escape(Workstation& ws, const VdiParams& pb);    // 5
// Fills the 45 intout and 12 ptsout words of the open calls.
void vdi_fill_work_out(const Workstation& ws, WORD* intout, WORD* ptsout);
// Sets the defaults and the work_in choices of an opened workstation.
void vdi_init_workstation(Workstation& ws, const WORD* work_in);
// A colour index the workstation has, or 1 (black) for one it has not.
int vdi_colour_index(const Workstation& ws, int index);

// Lines (lines.cpp)
void vdi_sl_type(Workstation& ws, const VdiParams& pb);        // 15
void vdi_sl_width(Workstation& ws, const VdiParams& pb);       // 16
void vdi_sl_color(Workstation& ws, const VdiParams& pb);       // 17
void vdi_sl_ends(Workstation& ws, const VdiParams& pb);        // 108
void vdi_sl_udsty(Workstation& ws, const VdiParams& pb);       // 113
void vdi_ql_attributes(Workstation& ws, const VdiParams& pb);  // 35

// Markers (markers.cpp)
void vdi_sm_type(Workstation& ws, const VdiParams& pb);        // 18
void vdi_sm_height(Workstation& ws, const VdiParams& pb);      // 19
void vdi_sm_color(Workstation& ws, const VdiParams& pb);       // 20
void vdi_qm_attributes(Workstation& ws, const VdiParams& pb);  // 36
// The strokes of a marker shape at scale 1: a count of points, then their
// offsets from the centre; a count of 0 ends the shape. One point is a dot.
const int* marker_shape(int type);
int marker_type_of(const Workstation& ws);   // the type drawn (3 for an unknown one)
int workstation_scale(const Workstation& ws);  // whole steps of the marker height
int marker_draw_scale(const Workstation& ws);  // the same, 1 for the dot

// Filled areas (polygon.cpp)
void vdi_sf_interior(Workstation& ws, const VdiParams& pb);    // 23
void vdi_sf_style(Workstation& ws, const VdiParams& pb);       // 24
void vdi_sf_color(Workstation& ws, const VdiParams& pb);       // 25
void vdi_qf_attributes(Workstation& ws, const VdiParams& pb);  // 37
void vdi_sf_perimeter(Workstation& ws, const VdiParams& pb);   // 104
void vdi_sf_udpat(Workstation& ws, const VdiParams& pb);       // 112
// The style index an interior takes: 1..24 patterns, 1..12 hatches, else 1.
int vdi_fill_style_index(int interior, int style);

// Generalised drawing primitives (gdp.cpp)
// The arc an arc or pie call draws: from `from` (0..3599) counter-clockwise
// over `span` tenths of a degree (a whole turn for equal angles that differ
// by whole turns, and for 0 to 3600).
void arc_range(int begin, int end, int& from, int& span);
// The number of segments GEM gives a curve of radii rx and ry (pixels, not
// negative): a quarter of the larger radius, at least 8 and at most 128, for
// a whole ellipse and for any arc of one alike; a curve whose larger radius
// is at most 5 pixels has 4, a diamond through the ends of its axes. Small
// curves are visibly polygons, as GEM draws them: FACES-1's pupils (radii
// of 5 and 4 pixels, filled and outlined) are diamonds, GANTT1's circles of
// radius 6 octagons.
int curve_segments(int rx, int ry);
// A curve corner's offset from the centre along one axis, in whole pixels,
// on a curve of `chords` segments: cut toward the centre on curves of more
// than 8 (curve_corners_cut), as GEM's screen places them, so those polygons
// lie about half a pixel inside the exact ellipse. FACES-1's faces, radii 76
// by 94 pixels at actual size, are one pixel narrower on every side than
// they are with rounded corners. Octagons keep rounded corners: no shared
// screen shows a cut one, and a true curve could not keep within a pixel of
// a cut octagon. Offsets within a millionth of a whole pixel count as that
// pixel, so that the ends of the axes stay on them.
bool curve_corners_cut(int chords);
int curve_corner_offset(double offset, int chords);
// The y radius of a circle: the x radius made round on non-square pixels.
int round_y_radius(const Workstation& ws, int rx);
// A GDP call (v_bar to v_rfbox, contrl[5] 1 to 9) read as the shape every
// device draws, in device coordinates: a bar between two corners as given;
// an arc or pie of an ellipse (a circle's y radius made round on the
// pixels' shape) from `begin` to `end` tenths of a degree, a whole ellipse
// from 0 to 3600; a rounded box's ordered corners and the radii of its
// quarter-ellipse corners. kNone for any other sub-function.
struct GdpShape {
  enum Kind { kNone, kBar, kArc, kPie, kEllipse, kRoundedBox, kFilledRoundedBox } kind = kNone;
  int cx = 0, cy = 0, rx = 0, ry = 0, begin = 0, end = 3600;  // curves; rx, ry also a box's corners
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;                         // bars and boxes
};
GdpShape vdi_gdp_shape(const Workstation& ws, const VdiParams& pb);

// Attributes (attributes.cpp)
void vdi_swr_mode(Workstation& ws, const VdiParams& pb);       // 32

// Colours (colours.cpp)
// A colour component: tenths of a percent to 0..255 and back.
int vdi_channel_of(int tenths);
int vdi_tenths_of(int channel);

// Raster operations between the screen and memory forms (raster/rasterops.cpp)
void vdi_ro_cpyfm(Workstation& ws, const VdiParams& pb);       // 109
void vdi_r_trnfm(Workstation& ws, const VdiParams& pb);        // 110
void vdi_get_pixel(Workstation& ws, const VdiParams& pb);      // 105
void vdi_rt_cpyfm(Workstation& ws, const VdiParams& pb);       // 121
// The pixel values of a copy's source rectangle (clipped to its form).
struct FormPixels {
  int width = 0, height = 0, planes = 0;
  std::vector<uint8_t> values;  // row by row
};
// A copy (vro_cpyfm, or vrt_cpyfm when `transparent`) on a device that
// keeps no pixels (a file): into a memory form it is done here, as on every
// device, and false; onto the device, true with the source's pixels and
// where their top left goes (`x`, `y`). False too when the source is the
// device, which such a device cannot read back, or the rectangle is empty.
bool vdi_copy_onto_file_device(Workstation& ws, const VdiParams& pb, bool transparent, FormPixels& source, int& x,
                               int& y);

// Mouse (mouse.cpp)
void vdi_sc_form(Workstation& ws, const VdiParams& pb);        // 111
void vdi_show_cursor(Workstation& ws, const VdiParams& pb);    // 122
void vdi_hide_cursor(Workstation& ws, const VdiParams& pb);    // 123
void vdi_q_mouse(Workstation& ws, const VdiParams& pb);        // 124

// Coordinates: raster coordinates pass unchanged, and so does every
// coordinate on an ideal device (the metafile); normalised device
// coordinates (0..32767, y up) are mapped onto the device's units.
bool vdi_coordinates_pass(const Workstation& ws);
int device_x(const Workstation& ws, int x);
int device_y(const Workstation& ws, int y);
int device_width(const Workstation& ws, int w);   // a size along x
int device_height(const Workstation& ws, int h);  // a size along y
// The first n points of ptsin in device coordinates, as x, y pairs.
void device_points(const Workstation& ws, const WORD* ptsin, int n, std::vector<int>& out);
// The vertex count of a call (never negative).
int point_count(const VdiParams& pb);

// Shared drawing, in device coordinates.
struct LineStyle {
  uint8_t pixel = 15;
  uint16_t mask = 0xFFFF;
  int width = 1;
  int begin_style = 0, end_style = 0;  // 0 squared, 1 arrow, 2 round
  // The pen of a wide line: an ellipse of these half-axes in pixels, (width
  // + 1) / 2 across and width / 2 down through the pixel aspect (height
  // width * pixel width / pixel height), as GEM's wide lines are drawn: a
  // vertical stroke of width w is w + 2 pixels wide, a horizontal one w
  // pixels high on square pixels.
  int pen_x = 0, pen_y = 0;
};
LineStyle line_style_of(const Workstation& ws);
// The arrow head at vertex `end` of a polyline, pointing away from the
// line; `step` (-1 or +1) walks towards the other end. Its length is 8 for
// lines narrower than 4, else three times the width less one, and `kept` is
// the first vertex beyond its base. False when no vertex lies far enough
// from the end to give it a direction.
struct ArrowHead {
  double triangle[6] = {};  // tip, then the two corners of the base
  double base_x = 0, base_y = 0;
  int kept = 0;
};
bool arrow_head_shape(const std::vector<int>& xy, int end, int step, int width, ArrowHead& head);

}  // namespace gemrt

// The screen's output calls, which its row of the device table
// (screen_device.cpp) names, and the drawing they share, in device
// coordinates on a raster target.
#pragma once
#include <vector>

#include "runtime/vdi/calls.h"
#include "runtime/vdi/raster/raster.h"

namespace gemrt {

void raster_polyline(Workstation& ws, const VdiParams& pb);        // 6 (raster_lines.cpp)
void raster_polymarker(Workstation& ws, const VdiParams& pb);      // 7 (raster_markers.cpp)
void raster_gtext(Workstation& ws, const VdiParams& pb);           // 8 (raster_text.cpp)
void raster_justified(Workstation& ws, const VdiParams& pb);       // 11/10
void raster_fill_area(Workstation& ws, const VdiParams& pb);       // 9 (raster_fill.cpp)
void raster_fill_rectangle(Workstation& ws, const VdiParams& pb);  // 114
void raster_contour_fill(Workstation& ws, const VdiParams& pb);    // 103
void raster_gdp(Workstation& ws, const VdiParams& pb);             // 11 (raster_gdp.cpp)
void raster_bit_image(Workstation& ws, const VdiParams& pb);       // 5/23 (raster_image.cpp)
void raster_set_colour(Workstation& ws, const VdiParams& pb);      // 14 (screen_colours.cpp)
void raster_query_colour(Workstation& ws, const VdiParams& pb);    // 26

void draw_polyline(const RasterTarget& t, const std::vector<int>& xy, const LineStyle& style);
// A solid one-pixel outline through the points, closed back to the first.
void draw_outline(const RasterTarget& t, const std::vector<int>& xy, uint8_t pixel);
// The target for an interior: a user pattern of several planes draws its
// own pixel values.
RasterTarget fill_target(const Workstation& ws, const RasterTarget& t);
// An interior in the fill attributes, then the perimeter when it is on.
void draw_filled(const Workstation& ws, const RasterTarget& t, const std::vector<int>& xy);
// A filled ellipse of half-axes rx and ry (either may be 0) round (cx, cy).
void draw_pen(const RasterTarget& t, int cx, int cy, int rx, int ry, uint8_t pixel);

}  // namespace gemrt

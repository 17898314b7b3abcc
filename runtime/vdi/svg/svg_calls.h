// The output calls of SVG workstations, by family, called through the SVG's
// row of the device table (svg_ws.cpp) with the workstation's SVG state.
#pragma once
#include <string>

#include "runtime/vdi/svg/svg_paint.h"
#include "runtime/vdi/dispatch.h"

namespace gemrt {

// Shapes (svg_shapes.cpp)
void svg_polyline(SvgState& s, const Workstation& ws, const VdiParams& pb);    // 6
void svg_polymarker(SvgState& s, const Workstation& ws, const VdiParams& pb);  // 7
void svg_fill_area(SvgState& s, const Workstation& ws, const VdiParams& pb);   // 9
void svg_gdp(SvgState& s, const Workstation& ws, const VdiParams& pb);         // 11 (not 10)
void svg_fill_rectangle(SvgState& s, const Workstation& ws, const VdiParams& pb);  // 114
void svg_clear(SvgState& s, const Workstation& ws);                            // 3
// Text (svg_text.cpp)
void svg_gtext(SvgState& s, const Workstation& ws, const VdiParams& pb);       // 8
void svg_justified(SvgState& s, const Workstation& ws, const VdiParams& pb);   // 11/10
// Images (svg_image.cpp)
void svg_bit_image(SvgState& s, const Workstation& ws, const VdiParams& pb);   // 5/23
void svg_copy_raster(SvgState& s, Workstation& ws, const VdiParams& pb, bool transparent);  // 109, 121

}  // namespace gemrt

// The output calls of PDF workstations, by family, called by pdf_call with
// the workstation's PDF state.
#pragma once
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/pdf/pdf_paint.h"

namespace gemrt {

// Shapes (pdf_shapes.cpp)
void pdf_polyline(PdfState& s, const Workstation& ws, const VdiParams& pb);        // 6
void pdf_polymarker(PdfState& s, const Workstation& ws, const VdiParams& pb);      // 7
void pdf_fill_area(PdfState& s, const Workstation& ws, const VdiParams& pb);       // 9
void pdf_gdp(PdfState& s, const Workstation& ws, const VdiParams& pb);             // 11 (not 10)
void pdf_fill_rectangle(PdfState& s, const Workstation& ws, const VdiParams& pb);  // 114
void pdf_clear(PdfState& s, const Workstation& ws);                                // 3
// Text (pdf_text.cpp)
void pdf_gtext(PdfState& s, const Workstation& ws, const VdiParams& pb);      // 8
void pdf_justified(PdfState& s, const Workstation& ws, const VdiParams& pb);  // 11/10
// Images (pdf_image.cpp)
void pdf_bit_image(PdfState& s, const Workstation& ws, const VdiParams& pb);  // 5/23
void pdf_copy_raster(PdfState& s, Workstation& ws, const VdiParams& pb, bool transparent);  // 109, 121

}  // namespace gemrt

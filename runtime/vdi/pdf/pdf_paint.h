// How the PDF workstation paints on cairo: its colour table, the state of
// one drawing (the clip rectangle and the writing mode), the paint of a
// stroke (line style, width, ends), of an interior (hollow, solid, and the
// patterns, hatches and user patterns as PDF tiling patterns of the raster
// VDI's own bitmaps) and of solid shapes.
//
// Writing modes: replace paints a pattern's 0 bits in colour 0 and the 1
// bits in the colour; transparent paints only the 1 bits; reverse
// transparent only the 0 bits. PDF has no XOR: it is drawn in white with
// the Difference blend, which inverts what lies below (white and black swap
// exactly; other colours become their RGB complement, the colour XOR gives
// on the standard palette for the full-intensity colours and close to it
// for the others). Overlapping parts of one shape invert once.
#pragma once
#include <cairo.h>

#include <cstdint>
#include <map>
#include <string>

#include "runtime/vdi/device.h"
#include "runtime/vdi/device_palette.h"
#include "runtime/vdi/pdf/pdf_document.h"
#include "runtime/vdi/vector_shape.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

// What a PDF workstation keeps behind it.
struct PdfState : DeviceState {
  explicit PdfState(std::string name) : doc(std::move(name)) {}
  ~PdfState() override;
  PdfState(const PdfState&) = delete;
  PdfState& operator=(const PdfState&) = delete;
  PdfDocument doc;
  DevicePalette palette;
  // The tiles of the patterns used so far, by their pixels and colours:
  // each goes into the file once.
  std::map<std::string, cairo_surface_t*> tiles;
};

// One drawing: saves the context's state, clips to the workstation's clip
// rectangle and sets the writing mode's blend. pdf_end restores it.
cairo_t* pdf_begin(PdfState& s, const Workstation& ws);
void pdf_end(cairo_t* cr);

void pdf_set_rgb(cairo_t* cr, const Rgb& c);
// The path of a vector shape.
void pdf_path(cairo_t* cr, const VectorPath& path);

// Sets the stroke of a line in a line style as the source and the line
// attributes; false when it draws nothing in this writing mode. One-pixel
// lines have square caps, so that both end pixels are covered as the
// raster line covers them, and dashes shortened to make up for them;
// `round_caps` rounds the caps and joins of a wide line.
bool pdf_stroke_paint(PdfState& s, cairo_t* cr, const Workstation& ws, int colour_index, uint16_t mask, int width,
                      bool round_caps);
// Sets the interior of the fill attributes under the writing mode as the
// source; false when it draws nothing (hollow in a transparent mode).
bool pdf_fill_paint(PdfState& s, cairo_t* cr, const Workstation& ws);
// Sets a solid colour under the writing mode (arrow heads, round ends,
// dots); false when the mode draws nothing for it.
bool pdf_solid_paint(const PdfState& s, cairo_t* cr, const Workstation& ws, int colour_index);
// A filled shape of the current path: the interior and, when the
// perimeter is on, a one-pixel solid line in the fill colour. Clears the
// path.
void pdf_fill_shape(PdfState& s, cairo_t* cr, const Workstation& ws);

// An image surface painted into the device rectangle whose top left pixel
// is (left, top), `w` x `h` units, each of its pixels scaled without
// smoothing.
void pdf_paint_image(cairo_t* cr, cairo_surface_t* image, double left, double top, double w, double h);

}  // namespace gemrt

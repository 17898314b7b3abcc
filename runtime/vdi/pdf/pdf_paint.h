// How the PDF workstation paints: its colour table, the state of one
// drawing (the clip rectangle and the writing mode), the paint of a stroke
// (line style, width, ends), of an interior (hollow, solid, and the
// patterns, hatches and user patterns as PDF tiling patterns of the raster
// VDI's own bitmaps) and of solid shapes, and the paths of vector shapes.
//
// Writing modes: replace paints a pattern's 0 bits in colour 0 and the 1
// bits in the colour; transparent paints only the 1 bits; reverse
// transparent only the 0 bits. PDF has no XOR: it is drawn in white with
// the Difference blend, which inverts what lies below (white and black swap
// exactly; other colours become their RGB complement, the colour XOR gives
// on the standard palette for the full-intensity colours and close to it
// for the others). Overlapping parts of one shape invert once.
#pragma once
#include <cstdint>
#include <map>
#include <string>

#include "runtime/vdi/device.h"
#include "runtime/vdi/device_palette.h"
#include "runtime/vdi/pdf/pdf_document.h"
#include "runtime/vdi/vector_shape.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

// The paint the content has set, so that a run of shapes in the same paint
// sets it once.
struct PdfPaintState {
  std::string fill, stroke;  // the operators that set them, "" for unknown
  double width = -1;
  int cap = -1, join = -1;
  std::string dash = "?";
};

// A tile of a pattern: its size and its drawing, in tile pixels.
struct PdfTile {
  int w, h;
  std::string drawing;
};

// What a PDF workstation keeps behind it.
struct PdfState : DeviceState {
  explicit PdfState(std::string name) : doc(std::move(name)) {}
  PdfDocument doc;
  DevicePalette palette;
  // The tiles of the patterns used so far, by their pixels and colours.
  std::map<std::string, PdfTile> tiles;
  PdfPaintState paint, saved;
  bool wrapped = false;  // the drawing saved the graphics state
};

// One drawing: clips to the workstation's clip rectangle and sets the
// writing mode's blend, saving the graphics state when it does; the content
// to draw on. pdf_end restores it.
std::string& pdf_begin(PdfState& s, const Workstation& ws);
void pdf_end(PdfState& s);

// A colour of fill or stroke.
void pdf_fill_rgb(PdfState& s, const Rgb& c);
void pdf_stroke_rgb(PdfState& s, const Rgb& c);
// The path of a vector shape, and a rectangle of device units.
void pdf_path(std::string& c, const VectorPath& path);
void pdf_rectangle(std::string& c, double x, double y, double w, double h);

// Sets the stroke of a line in a line style and the line attributes;
// false when it draws nothing in this writing mode. One-pixel lines have
// square caps, so that both end pixels are covered as the raster line
// covers them, and dashes shortened to make up for them; `width` is the
// pen's (vector_pen) and `round_caps` rounds the caps of a wide line,
// whose joins are always round.
bool pdf_stroke_paint(PdfState& s, const Workstation& ws, int colour_index, uint16_t mask, int width, bool round_caps);
// Sets the interior of the fill attributes under the writing mode as the
// fill; false when it draws nothing (hollow in a transparent mode).
bool pdf_fill_paint(PdfState& s, const Workstation& ws);
// Sets a solid fill colour under the writing mode (arrow heads, round ends,
// dots); false when the mode draws nothing for it.
bool pdf_solid_paint(PdfState& s, const Workstation& ws, int colour_index);
// A filled shape of `path`: the interior and, when the perimeter is on, a
// one-pixel solid line in the fill colour.
void pdf_fill_shape(PdfState& s, const Workstation& ws, const std::string& path);

// An image painted into the device rectangle whose top left pixel is
// (left, top), `width` x `height` units, each of its pixels scaled without
// smoothing.
void pdf_paint_image(PdfState& s, const PdfImage& image, double left, double top, double width, double height);

}  // namespace gemrt

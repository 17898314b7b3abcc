// Where a PDF workstation draws on a page its program owns (a catalogue of
// pictures) instead of a file of its own.
#pragma once

typedef struct _cairo cairo_t;  // cairo's drawing context (cairo.h)

namespace gemrt {

// The rectangle (points, from the page's top left) the device's page is
// fitted into, keeping its proportions, centred; nothing is drawn outside
// it. The context stays the program's, in the state it was given.
struct PdfPlacement {
  cairo_t* context = nullptr;
  double x = 0, y = 0, width = 0, height = 0;
};

}  // namespace gemrt

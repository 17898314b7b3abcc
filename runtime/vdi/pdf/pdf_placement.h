// Where a PDF workstation draws on a page its program owns (a catalogue of
// pictures) instead of a file of its own.
#pragma once

namespace gemrt {

class PdfWriter;

// The rectangle (points, from the top left of the writer's current page)
// the device's page is fitted into, keeping its proportions, centred;
// nothing is drawn outside it. The page stays the program's.
struct PdfPlacement {
  PdfWriter* writer = nullptr;
  double x = 0, y = 0, width = 0, height = 0;
};

}  // namespace gemrt

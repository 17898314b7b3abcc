// How closely a drawing matches a screenshot of GEM's own drawing of the
// same picture: the drawing is laid over the screenshot at the offset where
// most of its dark pixels land on dark pixels of the screenshot, and the
// score is the share of its dark pixels (inside the screenshot's drawing
// area) that do. A pixel is dark when its luminance is below half.
//
// The screenshot has more than the picture (the drawing program's page
// grid, the page's edge), which the score does not count against a
// drawing; `covered` says the other way round how much of the screenshot's
// dark ink the drawing covers, leaving out lone pixels (the grid's dots).
#pragma once
#include <vector>

#include "tests/support/png_reader.h"

namespace gemkit_test {

struct ScreenArea {
  int x, y, width, height;  // where the screenshot shows the page
};

struct ScreenFit {
  int x = 0, y = 0;         // where the drawing's top left pixel lies on the screenshot
  long dark = 0;            // the drawing's dark pixels inside the area
  long agree = 0;           // of those, on dark pixels of the screenshot
  long screen_dark = 0;     // the screenshot's dark pixels under the drawing, lone ones left out
  long screen_covered = 0;  // of those, under dark pixels of the drawing
  double score() const { return dark ? static_cast<double>(agree) / dark : 0; }
  double covered() const { return screen_dark ? static_cast<double>(screen_covered) / screen_dark : 0; }
};

// The best offset of `drawing` over `screen` inside `area`, searched over
// every offset at which the two overlap.
ScreenFit fit_to_screen(const RgbImage& screen, const ScreenArea& area, const RgbImage& drawing);

}  // namespace gemkit_test

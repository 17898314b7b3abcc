// Comparing two renderings of one picture in black and white: the PNG the
// raster VDI drew and the SVG as another renderer drew it.
//
// Both are reduced to black and white (a pixel is black when its luminance
// is below half). A pixel counts as different when the two disagree there
// and the disagreement cannot be explained by an edge lying one pixel
// further: the other picture has no pixel of that colour in the 3x3
// neighbourhood. So a band of one pixel along every edge is forgiven, while
// a missing or extra line, however thin, is not. Pixels inside the boxes of
// text are counted apart, since the SVG's letters come from another face.
#pragma once
#include <string>
#include <vector>

namespace gemkit_test {

struct BwPicture {
  int width = 0, height = 0;
  std::vector<uint8_t> black;  // 1 for black
  bool at(int x, int y) const { return black[static_cast<size_t>(y) * width + x] != 0; }
};

// The black pixels of a picture.
long black_pixels(const BwPicture& p);

// False with a message when the file is not a PNG libpng can read.
bool read_png_bw(const std::string& path, BwPicture& out, std::string& error);

struct Box {
  double x0, y0, x1, y1;
};

struct Difference {
  long graphics_pixels = 0, graphics_different = 0;
  long text_pixels = 0, text_different = 0;
  long ink = 0;  // the black pixels of the reference
  double graphics_share() const { return graphics_pixels ? double(graphics_different) / graphics_pixels : 0; }
  double text_share() const { return text_pixels ? double(text_different) / text_pixels : 0; }
  // The pixels that differ, text and graphics, against the reference's ink.
  double ink_share() const { return ink ? double(graphics_different + text_different) / ink : 0; }
};

// The pictures must have the same size.
Difference compare_bw(const BwPicture& reference, const BwPicture& other, const std::vector<Box>& text_boxes);

// The boxes covered by the <text> elements of an SVG file (from their
// position, font size, textLength and turn), as device pixels.
bool svg_text_boxes(const std::string& path, std::vector<Box>& boxes, std::string& error);

}  // namespace gemkit_test

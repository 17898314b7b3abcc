// GEM IMG raster files: the header (big-endian words: version, header length
// in words, planes, pattern length, pixel width and height in micrometres,
// line width in pixels, number of lines) and the run-length encoded scan
// lines, decoded into one pixel value per pixel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gemrt {

struct ImgImage {
  int width = 0, height = 0, planes = 0;
  int pixel_width_um = 0, pixel_height_um = 0;
  // width * height values, row by row; bit k of a value comes from plane k.
  std::vector<uint8_t> pixels;
};

// Images larger than this many pixels are refused.
constexpr long long kLargestImgPixels = 1LL << 26;

// Decodes a whole file held in memory. False, with `error` saying what is
// wrong, when the file is damaged or cut short; nothing partial is kept.
bool img_decode(const uint8_t* data, size_t size, ImgImage& image, std::string* error);

}  // namespace gemrt

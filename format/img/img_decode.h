// GEM IMG raster files: the header (big-endian words: version, header length
// in words, planes, pattern length, pixel width and height in micrometres,
// line width in pixels, number of lines) and the run-length encoded scan
// lines, decoded into one pixel value per pixel.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct ImgImage {
  int width = 0, height = 0, planes = 0;
  int pixel_width_um = 0, pixel_height_um = 0;
  // width * height values, row by row; bit k of a value comes from plane k.
  std::vector<uint8_t> pixels;
};

// The header words that say what the file holds.
struct ImgHeader {
  int version = 0, header_words = 0, planes = 0, pattern_length = 0;
  int pixel_width_um = 0, pixel_height_um = 0, width = 0, height = 0;
};

// Reads and checks the header. False, with `error` saying what is wrong,
// when the bytes cannot be the start of an IMG file.
bool img_read_header(const uint8_t* data, size_t size, ImgHeader& header, std::string* error);

// Whether the bytes start with an IMG header (the file is recognised by its
// content, whatever it is called); its scan lines may still be damaged.
inline bool img_identify(const uint8_t* data, size_t size) {
  ImgHeader header;
  return img_read_header(data, size, header, nullptr);
}

// Images larger than this many pixels are refused.
constexpr long long kLargestImgPixels = 1LL << 26;

// Decodes a whole file held in memory. False, with `error` saying what is
// wrong, when the file is damaged or cut short; nothing partial is kept.
bool img_decode(const uint8_t* data, size_t size, ImgImage& image, std::string* error);


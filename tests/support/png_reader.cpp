/*
 * Decodes a PNG with libpng's simplified API, header first and pixels second; a failure in either
 * step gives false and a message that starts with the path.
 */
#include "tests/support/png_reader.h"

#include <png.h>

#include <cstdio>

bool read_png(const std::string& path, RgbImage& image, std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&png, path.c_str())) {
    error = path + ": " + png.message;
    return false;
  }
  // Must precede PNG_IMAGE_SIZE, which depends on the format.
  png.format = PNG_FORMAT_RGB;
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgb.assign(PNG_IMAGE_SIZE(png), 0);
  if (!png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr)) {
    error = path + ": " + png.message;
    png_image_free(&png);
    return false;
  }
  return true;
}

// The framebuffer as a palette PNG: the framebuffer holds pixel values, so
// the file holds them too, with the palette beside them, at the depth of the
// screen's planes (4 bits for 16 colours): a sixth of the bytes of RGB to
// compress.
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <vector>

#include "dos/output_file.h"
#include "runtime/screen/palette_png.h"
#include "runtime/screen/screen.h"

namespace gemrt {

namespace {

bool to_output(void* file, const uint8_t* bytes, size_t length) {
  // The output keeps the reason of a failure for commit to report.
  return static_cast<OutputFile*>(file)->write(bytes, length);
}

}  // namespace

bool Screen::write_png(const std::string& path, std::string* error) const {
  // A temporary beside the target, renamed over it when complete: a failed
  // write leaves the target as it was.
  // The snapshot of a program that may print: never standard output.
  OutputFile file;
  std::string why;
  if (!file.open(path, why, /*allow_stdout=*/false)) {
    if (error) *error = why;
    return false;
  }
  return write_png(file, error);
}

bool Screen::write_png(OutputFile& file, std::string* error) const {
  return write_png(file, error, 0, 0, width_, height_);
}

bool Screen::write_png(OutputFile& file, std::string* error, int left, int top, int width, int height) const {
  left = std::clamp(left, 0, width_ - 1);
  top = std::clamp(top, 0, height_ - 1);
  width = std::clamp(width, 1, width_ - left);
  height = std::clamp(height, 1, height_ - top);
  const auto source_row = [&](int y) { return pixels_.data() + static_cast<size_t>(top + y) * width_ + left; };
  // Pixel values pack at the depth of the screen's planes; a value beyond
  // them (none is drawn, but the palette has room for it) keeps the file at
  // 8 bits, so that every pixel keeps its colour.
  int depth = planes();
  if (depth < 8) {
    uint64_t all = 0;  // eight pixels at a time
    for (int y = 0; y < height; ++y) {
      const uint8_t* row = source_row(y);
      int x = 0;
      for (; x + 8 <= width; x += 8) {
        uint64_t eight;
        std::memcpy(&eight, row + x, 8);
        all |= eight;
      }
      for (; x < width; ++x) all |= row[x];
    }
    uint8_t any = 0;
    for (int b = 0; b < 8; ++b) any |= static_cast<uint8_t>(all >> (8 * b));
    if (any >> depth) depth = 8;
  }
  PalettePng image;
  image.width = width;
  image.height = height;
  image.first = source_row(0);
  image.pitch = static_cast<size_t>(width_);
  image.depth = depth;
  image.colours = palette;
  image.entries = 1 << depth;
  std::string failure;
  if (!write_palette_png(image, to_output, &file, failure)) {
    if (error)
      *error = "cannot write " + file.shown() + ": " +
               (file.error_number() != 0 ? std::strerror(file.error_number()) : failure);
    file.discard();
    return false;
  }
  std::string why;
  if (!file.commit(why)) {
    if (error) *error = why;
    return false;
  }
  return true;
}

}  // namespace gemrt

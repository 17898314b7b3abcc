// Indexed PNGs, as the screen's snapshots and the SVG's images are written:
// pixel values with the palette beside them, zlib level 3 and no row
// filters (filters do not help indexed pixels; bench/mfplay has the level).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/screen/screen.h"

namespace gemrt {

// Pixel values one byte each, from `first` down rows `pitch` bytes apart,
// written at `depth` bits a pixel; a value must fit the depth.
struct PalettePng {
  int width = 0, height = 0;
  const uint8_t* first = nullptr;
  size_t pitch = 0;
  int depth = 8;  // 1, 2, 4 or 8
  const Rgb* colours = nullptr;
  int entries = 0;                       // of `colours`, at most 256
  const uint8_t* alpha = nullptr;        // per entry, 0 transparent; none: all opaque
};

// Takes the file's bytes in order, in blocks of up to 64 KB (libpng hands
// over each chunk's length, type, data and check apart); false stops the
// writing.
using PngBytes = bool (*)(void* context, const uint8_t* bytes, size_t length);

// False with libpng's reason, or "write failed" when `write` refused.
bool write_palette_png(const PalettePng& image, PngBytes write, void* context, std::string& why);

}  // namespace gemrt

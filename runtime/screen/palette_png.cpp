/*
 * Turns palette pixels into an indexed PNG with libpng, one row at a time. write_palette_png owns
 * what must outlive an error, the PngSink and the packed row, and lends both to write_rows. There
 * row_of prepares each row for libpng, and gather collects the output in the sink's block on its
 * way to the caller's function. Errors come back by longjmp with the reason left in the sink.
 */
#include "runtime/screen/palette_png.h"

#include <png.h>

#include <bit>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace gemrt {

namespace {

const int kPngLevel = 3;  // at 2560x1600 within a few ms of level 1 and a third to half smaller

struct PngSink {
  PngBytes write;
  void* context;
  size_t used = 0;
  png_byte block[64 * 1024];
  char message[256] = "";

  bool flush() {
    const bool written = used == 0 || write(context, block, used);
    used = 0;
    return written;
  }
};

// libpng requires that an error handler does not return. The text is copied first, cut to 255
// characters, because after the jump write_rows only returns false.
void on_png_error(png_structp png, png_const_charp message) {
  auto* sink = static_cast<PngSink*>(png_get_error_ptr(png));
  std::snprintf(sink->message, sizeof sink->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

void gather(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (sink->used + length > sizeof sink->block && !sink->flush()) png_error(png, "write failed");
  // A piece as large as the block goes straight to the caller. Order holds, since any bytes
  // already waiting push the sum past the block size and were flushed above.
  if (length >= sizeof sink->block) {
    if (!sink->write(sink->context, data, length)) png_error(png, "write failed");
    return;
  }
  std::memcpy(sink->block + sink->used, data, length);
  sink->used += length;
}

void flush_nothing(png_structp) {}

// The image's row `y` as libpng takes it: at 8 bits the values themselves
// (libpng copies every row before compressing it), else packed at the depth
// into `packed`, made again for each row.
png_bytep row_of(const PalettePng& image, int y, png_bytep packed) {
  const uint8_t* source = image.first + image.pitch * static_cast<size_t>(y);
  const int width = image.width, depth = image.depth;
  if (depth == 8) return const_cast<png_bytep>(source);
  if (depth == 4) {
    const int pairs = width / 2;
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
      // Eight pixels, each below 16, to four bytes in a word's steps.
      for (; i + 4 <= pairs; i += 4) {
        uint64_t w;
        std::memcpy(&w, source + 2 * i, 8);
        // Pixels 1 to 8 become the 16-bit lanes 0x12, 0x34, 0x56, 0x78, lowest first; the next
        // steps close the gaps to 0x3412 and 0x7856, then to 0x78563412, stored as bytes 12 34 56
        // 78.
        w = (w & 0x00FF00FF00FF00FFull) << 4 | (w >> 8 & 0x00FF00FF00FF00FFull);
        w = (w | w >> 8) & 0x0000FFFF0000FFFFull;
        const uint32_t four = static_cast<uint32_t>(w | w >> 16);
        std::memcpy(packed + i, &four, 4);
      }
    }
    for (; i < pairs; ++i) packed[i] = static_cast<png_byte>(source[2 * i] << 4 | source[2 * i + 1]);
    // An odd last pixel takes the high half of its byte; the low half is zero padding.
    if (width & 1) packed[pairs] = static_cast<png_byte>(source[width - 1] << 4);
    return packed;
  }
  const int per_byte = 8 / depth;
  // The loop ORs pixels in, so the last row's bits must go first. The leftmost pixel lands in the
  // highest bits: at depth 2, the values 1, 2, 3, 0 give 0x6C.
  std::memset(packed, 0, (static_cast<size_t>(width) + per_byte - 1) / per_byte);
  for (int x = 0; x < width; ++x)
    packed[x / per_byte] |= static_cast<png_byte>(source[x] << (8 - depth * (x % per_byte + 1)));
  return packed;
}

// libpng's error path longjmps out of here: nothing with a destructor may
// live in this frame, so the caller owns the packed row.
bool write_rows(const PalettePng& image, PngSink* sink, png_bytep packed) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, sink, on_png_error, on_png_warning);
  if (!png) {
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(sink->message, sizeof sink->message, "out of memory");
    return false;
  }
  // Must come before the first call that can raise an error. png and info are not assigned after
  // it, so both still hold their values when the jump lands here.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, gather, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
               image.depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_color palette[256];
  for (int i = 0; i < image.entries; ++i) palette[i] = {image.colours[i].r, image.colours[i].g, image.colours[i].b};
  png_set_PLTE(png, info, palette, image.entries);
  bool any_transparent = false;
  for (int i = 0; image.alpha && i < image.entries; ++i) any_transparent = any_transparent || image.alpha[i] != 255;
  if (any_transparent) png_set_tRNS(png, info, const_cast<png_bytep>(image.alpha), image.entries, nullptr);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kPngLevel);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) png_write_row(png, row_of(image, y, packed));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool write_palette_png(const PalettePng& image, PngBytes write, void* context, std::string& why) {
  auto sink = std::make_unique<PngSink>();
  sink->write = write;
  sink->context = context;
  std::vector<png_byte> packed(image.depth == 8 ? 0 : static_cast<size_t>(image.width));
  if (!write_rows(image, sink.get(), packed.data())) {
    why = sink->message;
    return false;
  }
  // The end of the file still waits in the block, as gather sends it only when the next piece does
  // not fit.
  if (!sink->flush()) {
    why = "write failed";
    return false;
  }
  return true;
}

}  // namespace gemrt

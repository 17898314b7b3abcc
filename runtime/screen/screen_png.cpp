// The framebuffer as a palette PNG, through libpng: the framebuffer holds
// pixel values, so the file holds them too, with the palette beside them,
// at the depth of the screen's planes (4 bits for 16 colours): a sixth of
// the bytes of RGB to compress. Filters do not help indexed pixels.
#include <png.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "dos/output_file.h"
#include "runtime/screen/screen.h"

namespace gemrt {

namespace {

struct PngFailure {
  char message[256] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
  auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
  std::snprintf(failure->message, sizeof failure->message, "%s", message);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

// libpng hands over each chunk's length, type, data and check apart, a few
// bytes each: they are gathered and written to the output in blocks.
struct PngSink {
  explicit PngSink(OutputFile* output) : file(output) {}
  OutputFile* file;
  size_t used = 0;
  png_byte block[64 * 1024];

  // The output keeps the reason of a failure for commit to report.
  bool flush() {
    const bool written = used == 0 || file->write(block, used);
    used = 0;
    return written;
  }
};

void write_to_output(png_structp png, png_bytep data, png_size_t length) {
  auto* sink = static_cast<PngSink*>(png_get_io_ptr(png));
  if (sink->used + length > sizeof sink->block && !sink->flush()) png_error(png, "write failed");
  if (length >= sizeof sink->block) {
    if (!sink->file->write(data, length)) png_error(png, "write failed");
    return;
  }
  std::memcpy(sink->block + sink->used, data, length);
  sink->used += length;
}

void flush_nothing(png_structp) {}

// Level 3: at 2560x1600 within a few milliseconds of level 1 and a third to
// half smaller; level 6 smaller again but slower than the drawing (bench/mfplay).
const int kPngLevel = 3;

// The rows of the picture as libpng takes them: at 8 bits the framebuffer's
// own (libpng copies every row before compressing it), else each packed at
// the depth into one row, `packed`, made again for each.
struct PngRows {
  const uint8_t* first;  // the area's top left pixel
  size_t pitch;          // from a framebuffer row to the next
  int width, depth;
  png_bytep packed;

  png_bytep row(int y) const {
    const uint8_t* source = first + pitch * static_cast<size_t>(y);
    if (depth == 8) return const_cast<png_bytep>(source);
    if (depth == 4) {
      int x = 0;
      for (; x + 1 < width; x += 2) packed[x >> 1] = static_cast<png_byte>(source[x] << 4 | source[x + 1]);
      if (x < width) packed[x >> 1] = static_cast<png_byte>(source[x] << 4);
      return packed;
    }
    const int per_byte = 8 / depth;
    std::memset(packed, 0, (static_cast<size_t>(width) + per_byte - 1) / per_byte);
    for (int x = 0; x < width; ++x)
      packed[x / per_byte] |= static_cast<png_byte>(source[x] << (8 - depth * (x % per_byte + 1)));
    return packed;
  }
};

// libpng's error path longjmps out of here: nothing with a destructor may
// live in this frame, so the caller owns the rows.
bool write_rows(PngSink* sink, int width, int height, int depth, const png_color* colours,
                int count, const PngRows& rows, PngFailure& failure) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, on_png_error,
                                            on_png_warning);
  if (!png) {
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    std::snprintf(failure.message, sizeof failure.message, "out of memory");
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, sink, write_to_output, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), depth,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours, count);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, kPngLevel);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, rows.row(y));
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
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
    uint8_t all = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) all |= source_row(y)[x];
    if (all >> depth) depth = 8;
  }
  const int count = 1 << depth;
  png_color colours[256];
  for (int i = 0; i < count; ++i) colours[i] = {palette[i].r, palette[i].g, palette[i].b};
  std::vector<png_byte> packed(depth == 8 ? 0 : static_cast<size_t>(width));
  const PngRows rows{source_row(0), static_cast<size_t>(width_), width, depth, packed.data()};
  PngFailure failure;
  auto sink = std::make_unique<PngSink>(&file);
  if (!write_rows(sink.get(), width, height, depth, colours, count, rows, failure) || !sink->flush()) {
    if (error)
      *error = "cannot write " + file.shown() + ": " +
               (file.error_number() != 0 ? std::strerror(file.error_number()) : failure.message);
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

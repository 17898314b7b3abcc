// The framebuffer as an RGB PNG, through libpng.
#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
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

void write_to_output(png_structp png, png_bytep data, png_size_t length) {
  auto* output = static_cast<OutputFile*>(png_get_io_ptr(png));
  // The output keeps the reason for commit to report.
  if (!output->write(data, length)) png_error(png, "write failed");
}

void flush_nothing(png_structp) {}

// libpng's error path longjmps out of here: nothing with a destructor may
// live in this frame, so the caller owns the rows.
bool write_rows(OutputFile* file, int width, int height, png_bytep* rows, PngFailure& failure) {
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
  png_set_write_fn(png, file, write_to_output, flush_nothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_write_image(png, rows);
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
  std::vector<png_byte> rgb(static_cast<size_t>(width_) * height_ * 3);
  std::vector<png_bytep> rows(height_);
  for (int y = 0; y < height_; ++y) {
    png_bytep row = rgb.data() + static_cast<size_t>(y) * width_ * 3;
    rows[y] = row;
    const uint8_t* source = pixels_.data() + static_cast<size_t>(y) * width_;
    for (int x = 0; x < width_; ++x) {
      const Rgb& colour = palette[source[x]];
      row[3 * x] = colour.r;
      row[3 * x + 1] = colour.g;
      row[3 * x + 2] = colour.b;
    }
  }
  PngFailure failure;
  if (!write_rows(&file, width_, height_, rows.data(), failure)) {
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

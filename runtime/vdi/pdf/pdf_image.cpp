// Bit images and raster copies as PDF images: an IMG file of v_bit_image at
// its own resolution, scaled without smoothing into the place the raster
// VDI gives it and clipped to its rectangle; a copy from a memory form to
// the device as the rectangle copied. What is on the device cannot be read
// back, so copies from it give nothing.
#include <algorithm>

#include "runtime/vdi/bitimage.h"
#include "runtime/vdi/pdf/pdf_calls.h"
#include "runtime/vdi/raster/raster.h"

namespace gemrt {

namespace {

uint32_t argb(const Rgb& c) { return 0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// An image surface of `values`, each pixel's colour from `colour_of`
// (0 for none).
template <typename ColourOf>
cairo_surface_t* image_of(int width, int height, const std::vector<uint8_t>& values, ColourOf colour_of) {
  cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS) return image;
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width; ++x) row[x] = colour_of(values[static_cast<size_t>(y) * width + x]);
  }
  cairo_surface_mark_dirty(image);
  return image;
}

// A one-plane picture (bit 0 of each value) under the writing mode: the 1
// bits in the foreground, the 0 bits in the background; the transparent
// modes leave out one of them.
cairo_surface_t* mono_image(const PdfState& s, int mode, int fg_index, int bg_index, int width, int height,
                            const std::vector<uint8_t>& values) {
  uint32_t colours[2] = {argb(s.palette.of_index(bg_index)), argb(s.palette.of_index(fg_index))};
  switch (mode) {
    case kModeTransparent: colours[0] = 0; break;
    case kModeXor: colours[1] = 0xFFFFFFFFu, colours[0] = 0; break;
    case kModeReverseTransparent: colours[0] = colours[1], colours[1] = 0; break;
    default: break;
  }
  return image_of(width, height, values, [&](uint8_t v) { return colours[v & 1]; });
}

// Pixel values of the screen that drew them, in the workstation's colours.
cairo_surface_t* value_image(const PdfState& s, int width, int height, const std::vector<uint8_t>& values) {
  return image_of(width, height, values, [&](uint8_t v) { return argb(s.palette.colours[v & 15]); });
}

void paint(PdfState& s, const Workstation& ws, cairo_surface_t* image, double left, double top, double w, double h,
           const int* clip) {
  if (cairo_surface_status(image) == CAIRO_STATUS_SUCCESS) {
    cairo_t* cr = pdf_begin(s, ws);
    if (clip) {
      cairo_rectangle(cr, clip[0] - 0.5, clip[1] - 0.5, clip[2] - clip[0] + 1, clip[3] - clip[1] + 1);
      cairo_clip(cr);
    }
    pdf_paint_image(cr, image, left, top, w, h);
    pdf_end(cr);
  }
  cairo_surface_destroy(image);
}

}  // namespace

void pdf_bit_image(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) return;
  cairo_surface_t* image = img.planes == 1
                               ? mono_image(s, vector_mode(ws), 1, 0, img.width, img.height, img.pixels)
                               : value_image(s, img.width, img.height, img.pixels);
  const int clip[4] = {at.x0, at.y0, at.x1, at.y1};
  paint(s, ws, image, at.left, at.top, at.width, at.height, clip);
}

void pdf_copy_raster(PdfState& s, Workstation& ws, const VdiParams& pb, bool transparent) {
  if (vdi_destination_is_memory(pb)) {
    // Between memory forms the copy is the same on every device.
    if (transparent)
      vdi_rt_cpyfm(ws, pb);
    else
      vdi_ro_cpyfm(ws, pb);
    return;
  }
  FormPixels source;
  if (!vdi_read_source_form(pb, source)) return;  // the device as the source: nothing to copy
  const WORD* p = pb.ptsin;
  const int dx = std::min(p[4], p[6]), dy = std::min(p[5], p[7]);
  // Pixel values copied as they are (the logic operations need what lies
  // below, which a file does not keep).
  cairo_surface_t* image =
      transparent ? mono_image(s, pb.intin[0], pb.intin[1], pb.intin[2], source.width, source.height, source.values)
                  : value_image(s, source.width, source.height, source.values);
  paint(s, ws, image, dx, dy, source.width, source.height, nullptr);
}

}  // namespace gemrt

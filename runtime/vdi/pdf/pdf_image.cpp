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

uint32_t rgb_of(const Rgb& c) { return uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b; }

// A one-plane picture (bit 0 of each value) under the writing mode: the 1
// bits in the foreground, the 0 bits in the background; the transparent
// modes leave out one of them.
PdfImage mono_image(const PdfState& s, int mode, int fg_index, int bg_index, int width, int height,
                    const std::vector<uint8_t>& values) {
  PdfImage image;
  image.width = width, image.height = height;
  image.palette = {rgb_of(s.palette.of_index(bg_index)), rgb_of(s.palette.of_index(fg_index))};
  switch (mode) {
    case kModeTransparent: image.clear = 0; break;
    case kModeXor: image.palette[1] = 0xFFFFFF, image.clear = 0; break;
    case kModeReverseTransparent: image.palette[0] = image.palette[1], image.clear = 1; break;
    default: break;
  }
  image.pixels.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) image.pixels[i] = values[i] & 1;
  return image;
}

// Pixel values of the screen that drew them, in the workstation's colours.
PdfImage value_image(const PdfState& s, int width, int height, const std::vector<uint8_t>& values) {
  PdfImage image;
  image.width = width, image.height = height;
  for (const Rgb& c : s.palette.colours) image.palette.push_back(rgb_of(c));
  image.pixels.resize(values.size());
  for (size_t i = 0; i < values.size(); ++i) image.pixels[i] = values[i] & 15;
  return image;
}

void paint(PdfState& s, const Workstation& ws, const PdfImage& image, double left, double top, double w, double h,
           const int* clip) {
  if (image.width <= 0 || image.height <= 0) return;
  std::string& c = pdf_begin(s, ws);
  if (clip) {
    c += "q ";
    pdf_rectangle(c, clip[0] - 0.5, clip[1] - 0.5, clip[2] - clip[0] + 1, clip[3] - clip[1] + 1);
    c += "W n\n";
  }
  pdf_paint_image(s, image, left, top, w, h);
  if (clip) s.doc.writer().content() += "Q\n";
  pdf_end(s);
}

}  // namespace

void pdf_bit_image(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) return;
  const PdfImage image = img.planes == 1 ? mono_image(s, vector_mode(ws), 1, 0, img.width, img.height, img.pixels)
                                       : value_image(s, img.width, img.height, img.pixels);
  const int clip[4] = {at.x0, at.y0, at.x1, at.y1};
  paint(s, ws, image, at.left, at.top, at.width, at.height, clip);
}

void pdf_copy_raster(PdfState& s, Workstation& ws, const VdiParams& pb, bool transparent) {
  FormPixels source;
  int dx, dy;
  if (!vdi_copy_onto_file_device(ws, pb, transparent, source, dx, dy)) return;
  // Pixel values copied as they are (the logic operations need what lies
  // below, which a file does not keep).
  const PdfImage image =
      transparent ? mono_image(s, pb.intin[0], pb.intin[1], pb.intin[2], source.width, source.height, source.values)
                  : value_image(s, source.width, source.height, source.values);
  paint(s, ws, image, dx, dy, source.width, source.height, nullptr);
}

}  // namespace gemrt

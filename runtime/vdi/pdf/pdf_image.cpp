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

// The pixels of an image: RGB, and an opacity a pixel when any is
// transparent.
struct Pixels {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb, alpha;
};

// `values`, each pixel's colour from `colour_of`, which says whether it is
// painted.
template <typename ColourOf>
Pixels image_of(int width, int height, const std::vector<uint8_t>& values, ColourOf colour_of) {
  Pixels p;
  p.width = width, p.height = height;
  const size_t n = static_cast<size_t>(width) * height;
  p.rgb.resize(n * 3);
  std::vector<uint8_t> alpha(n);
  bool clear = false;
  for (size_t i = 0; i < n; ++i) {
    Rgb c;
    const bool painted = colour_of(values[i], c);
    p.rgb[3 * i] = c.r, p.rgb[3 * i + 1] = c.g, p.rgb[3 * i + 2] = c.b;
    alpha[i] = painted ? 255 : 0;
    clear = clear || !painted;
  }
  if (clear) p.alpha = std::move(alpha);
  return p;
}

// A one-plane picture (bit 0 of each value) under the writing mode: the 1
// bits in the foreground, the 0 bits in the background; the transparent
// modes leave out one of them.
Pixels mono_image(const PdfState& s, int mode, int fg_index, int bg_index, int width, int height,
                  const std::vector<uint8_t>& values) {
  Rgb colours[2] = {s.palette.of_index(bg_index), s.palette.of_index(fg_index)};
  bool painted[2] = {true, true};
  switch (mode) {
    case kModeTransparent: painted[0] = false; break;
    case kModeXor: colours[1] = Rgb{255, 255, 255}, painted[0] = false; break;
    case kModeReverseTransparent: colours[0] = colours[1], painted[1] = false; break;
    default: break;
  }
  return image_of(width, height, values, [&](uint8_t v, Rgb& c) {
    c = colours[v & 1];
    return painted[v & 1];
  });
}

// Pixel values of the screen that drew them, in the workstation's colours.
Pixels value_image(const PdfState& s, int width, int height, const std::vector<uint8_t>& values) {
  return image_of(width, height, values, [&](uint8_t v, Rgb& c) {
    c = s.palette.colours[v & 15];
    return true;
  });
}

void paint(PdfState& s, const Workstation& ws, const Pixels& image, double left, double top, double w, double h,
           const int* clip) {
  if (image.width <= 0 || image.height <= 0) return;
  std::string& c = pdf_begin(s, ws);
  if (clip) {
    c += "q ";
    pdf_rectangle(c, clip[0] - 0.5, clip[1] - 0.5, clip[2] - clip[0] + 1, clip[3] - clip[1] + 1);
    c += "W n\n";
  }
  pdf_paint_image(s, image.width, image.height, image.rgb, image.alpha, left, top, w, h);
  if (clip) s.doc.writer().content() += "Q\n";
  pdf_end(s);
}

}  // namespace

void pdf_bit_image(PdfState& s, const Workstation& ws, const VdiParams& pb) {
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) return;
  const Pixels image = img.planes == 1 ? mono_image(s, vector_mode(ws), 1, 0, img.width, img.height, img.pixels)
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
  const Pixels image =
      transparent ? mono_image(s, pb.intin[0], pb.intin[1], pb.intin[2], source.width, source.height, source.values)
                  : value_image(s, source.width, source.height, source.values);
  paint(s, ws, image, dx, dy, source.width, source.height, nullptr);
}

}  // namespace gemrt

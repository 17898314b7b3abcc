// Escape 23, v_bit_image: a GEM IMG file drawn into the rectangle of ptsin.
// The file is looked for in the image folders (image_files.h: beside the
// metafile being played, then in the current directory, then wherever the
// program was told), with DOS names matched regardless of case. A missing or
// damaged file draws nothing, and is recorded for the program to report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/screen/screen.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/calls.h"
#include "format/img/img_decode.h"
#include "runtime/vdi/bitimage.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/text.h"

namespace gemrt {

namespace {

// An integer scale factor not above k: a whole multiple, or for an image
// larger than its rectangle a whole fraction (1/2, 1/3, ...), so that the
// image is never cut. A hair below a whole number counts as that number.
double whole_multiple(double k) {
  if (k >= 1.0 - 1e-9) return std::floor(k + 1e-9);
  return 1.0 / std::ceil(1.0 / k - 1e-9);
}

// How large each image pixel is drawn (screen pixels across, kx, and down,
// ky), from the rectangle and the flags. With the aspect flag the image keeps
// the shape its pixels have by the sizes in its header against the screen's
// pixel size: kx / ky is fixed, and the integer flags round the factor of
// their axis down while the other axis follows from that ratio, so the
// picture has the same proportions in every rectangle. Without the flag each
// axis is scaled on its own to the rectangle (in whole multiples where its
// flag asks for them).
void scale_factors(const Workstation& ws, const ImgImage& img, int rect_w, int rect_h, bool honour_aspect,
                   bool integer_x, bool integer_y, double& kx, double& ky) {
  const double fit_x = static_cast<double>(rect_w) / img.width;
  kx = fit_x;
  ky = static_cast<double>(rect_h) / img.height;
  const bool shape_known = img.pixel_width_um > 0 && img.pixel_height_um > 0 && ws.pixel_width_um > 0 &&
                           ws.pixel_height_um > 0;
  if (!honour_aspect || !shape_known) {
    if (integer_x) kx = whole_multiple(kx);
    if (integer_y) ky = whole_multiple(ky);
    return;
  }
  // Screen pixels across per screen pixel down that one image pixel needs
  // to keep its shape.
  const double r = (static_cast<double>(img.pixel_width_um) * ws.pixel_height_um) /
                   (static_cast<double>(img.pixel_height_um) * ws.pixel_width_um);
  // The largest size of that shape inside the rectangle.
  ky = std::min(kx / r, ky);
  kx = ky * r;
  if (integer_y) {
    ky = whole_multiple(ky);
    // Whole numbers both ways: the nearest ratio that fits across.
    kx = integer_x ? std::min(whole_multiple(ky * r + 0.5), whole_multiple(fit_x)) : ky * r;
  } else if (integer_x) {
    kx = whole_multiple(kx);
    ky = kx / r;
  }
}

}  // namespace

bool bit_image_placement(const Workstation& ws, const VdiParams& pb, ImgImage& img, BitImagePlacement& at) {
  if (pb.contrl[1] < 2) return false;
  const std::string name = vdi_name_from(pb, 5);
  if (name.empty()) return false;
  std::string path, why;
  std::vector<uint8_t> data;
  if (!find_image_file(name, path, data)) return false;
  if (!img_decode(data.data(), data.size(), img, &why)) {
    record_image_problem(name, path, "is no GEM IMG file that can be drawn: " + why);
    return false;
  }

  int x0 = device_x(ws, pb.ptsin[0]), y0 = device_y(ws, pb.ptsin[1]);
  int x1 = device_x(ws, pb.ptsin[2]), y1 = device_y(ws, pb.ptsin[3]);
  if (x0 > x1) std::swap(x0, x1);
  if (y0 > y1) std::swap(y0, y1);
  const int rect_w = x1 - x0 + 1, rect_h = y1 - y0 + 1;
  double kx, ky;
  scale_factors(ws, img, rect_w, rect_h, pb.intin[0] != 0, pb.intin[1] != 0, pb.intin[2] != 0, kx, ky);
  at.x0 = x0;
  at.y0 = y0;
  at.x1 = x1;
  at.y1 = y1;
  at.width = std::max(1, static_cast<int>(std::lround(img.width * kx)));
  at.height = std::max(1, static_cast<int>(std::lround(img.height * ky)));
  const int h_align = pb.intin[3], v_align = pb.intin[4];
  at.left = x0 + (h_align == 1 ? (rect_w - at.width) / 2 : h_align == 2 ? rect_w - at.width : 0);
  at.top = y0 + (v_align == 1 ? (rect_h - at.height) / 2 : v_align == 2 ? rect_h - at.height : 0);
  return true;
}

void vdi_bit_image(Workstation& ws, const VdiParams& pb) {
  RasterTarget t = raster_target(ws);
  if (!t.screen) return;
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) return;
  const int x0 = at.x0, y0 = at.y0, x1 = at.x1, y1 = at.y1;
  const int draw_w = at.width, draw_h = at.height, left = at.left, top = at.top;

  // The image never leaves its rectangle.
  t.clip_x0 = std::max(t.clip_x0, x0);
  t.clip_y0 = std::max(t.clip_y0, y0);
  t.clip_x1 = std::min(t.clip_x1, x1);
  t.clip_y1 = std::min(t.clip_y1, y1);
  const int cx0 = std::max(t.clip_x0, left), cx1 = std::min(t.clip_x1, left + draw_w - 1);
  const int cy0 = std::max(t.clip_y0, top), cy1 = std::min(t.clip_y1, top + draw_h - 1);
  if (cx0 > cx1 || cy0 > cy1) return;

  // Each screen column and row takes the image pixel under its centre.
  std::vector<int> source_x(static_cast<size_t>(cx1 - cx0 + 1));
  for (int x = cx0; x <= cx1; ++x)
    source_x[x - cx0] = std::min(img.width - 1, static_cast<int>((static_cast<long long>(x - left) * img.width) / draw_w));
  const int colours = t.screen->colours();
  if (img.planes == 1) {
    // Monochrome: set bits in colour 1 on colour 0, under the writing mode.
    const int w = cx1 - cx0 + 1, stride = (w + 7) / 8;
    std::vector<uint8_t> bits(static_cast<size_t>(stride));
    for (int y = cy0; y <= cy1; ++y) {
      const int sy = std::min(img.height - 1, static_cast<int>((static_cast<long long>(y - top) * img.height) / draw_h));
      const uint8_t* row = img.pixels.data() + static_cast<size_t>(sy) * img.width;
      std::fill(bits.begin(), bits.end(), 0);
      for (int i = 0; i < w; ++i)
        if (row[source_x[i]]) bits[i >> 3] |= 0x80 >> (i & 7);
      raster_bits(t, cx0, y, w, 1, bits.data(), stride, raster_pixel_of(1), raster_pixel_of(0));
    }
    return;
  }
  // Several planes: the values are pixel values of the screen that drew it.
  for (int y = cy0; y <= cy1; ++y) {
    const int sy = std::min(img.height - 1, static_cast<int>((static_cast<long long>(y - top) * img.height) / draw_h));
    const uint8_t* row = img.pixels.data() + static_cast<size_t>(sy) * img.width;
    uint8_t* out = t.screen->pixels() + static_cast<size_t>(y) * t.screen->width();
    for (int x = cx0; x <= cx1; ++x) out[x] = static_cast<uint8_t>(row[source_x[x - cx0]] % colours);
  }
  t.screen->touch(cx0, cy0, cx1 - cx0 + 1, cy1 - cy0 + 1);
}

}  // namespace gemrt

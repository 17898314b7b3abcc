// Escape 23, v_bit_image: where a GEM IMG file goes in the rectangle of
// ptsin, for every device that draws it.
// The file is looked for in the image folders (image_files.h: beside the
// metafile being played, then in the current directory, then wherever the
// program was told), with DOS names matched regardless of case. A missing or
// damaged file draws nothing, and is recorded for the program to report.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "runtime/vdi/image_files.h"
#include "runtime/vdi/calls.h"
#include "format/img/img_decode.h"
#include "runtime/vdi/bitimage.h"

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

}  // namespace gemrt

// Bit images and raster copies as SVG <image>s holding PNG data: an IMG
// file of v_bit_image at its own resolution, scaled into the place the
// raster VDI gives it (without smoothing) and clipped to its rectangle; a
// copy from a memory form to the device as the rectangle copied. What is on
// the device cannot be read back, so copies from it give nothing.
#include <algorithm>
#include <cstring>

#include "format/text/xml_text.h"
#include "runtime/screen/palette_png.h"
#include "runtime/vdi/bitimage.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/svg/svg_calls.h"

namespace gemrt {

namespace {

void num(std::string& out, double v) { svg_number(out, v); }

void base64(std::string& out, const std::vector<uint8_t>& bytes) {
  static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    const uint32_t v = bytes[i] << 16 | bytes[i + 1] << 8 | bytes[i + 2];
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += kDigits[(v >> 6) & 63];
    out += kDigits[v & 63];
  }
  if (i < bytes.size()) {
    const uint32_t v = bytes[i] << 16 | (i + 1 < bytes.size() ? bytes[i + 1] << 8 : 0);
    out += kDigits[v >> 18];
    out += kDigits[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kDigits[(v >> 6) & 63] : '=';
    out += '=';
  }
}

// An indexed PNG of `values` (one palette entry per pixel); entries whose
// alpha is 0 are transparent. Empty when libpng fails.
std::vector<uint8_t> encode_png(int width, int height, const std::vector<uint8_t>& values, const Rgb* colours,
                                const uint8_t* alpha, int entries) {
  PalettePng image;
  image.width = width;
  image.height = height;
  image.first = values.data();
  image.pitch = static_cast<size_t>(width);
  image.colours = colours;
  image.entries = entries;
  image.alpha = alpha;
  std::vector<uint8_t> out;
  std::string why;
  const auto append = [](void* bytes, const uint8_t* data, size_t length) {
    static_cast<std::vector<uint8_t>*>(bytes)->insert(static_cast<std::vector<uint8_t>*>(bytes)->end(), data,
                                                      data + length);
    return true;
  };
  if (!write_palette_png(image, append, &out, why)) return {};
  return out;
}

int mode_of(int write_mode) { return write_mode >= 1 && write_mode <= 4 ? write_mode : kModeReplace; }

// One <image> of the pixels at device (left, top), each image pixel
// `scale_w` by `scale_h` device units; `clip` adds a clip rectangle of its
// own (inclusive device pixels), `blend` the XOR approximation.
void image_element(SvgState& s, const Workstation& ws, const std::vector<uint8_t>& png, double left, double top,
                   double width, double height, const int* clip) {
  if (png.empty()) return;
  std::string clip_attribute;
  if (clip) {
    const std::string id = s.doc.define(svg_clip_key(clip[0], clip[1], clip[2], clip[3]), "c", [&](std::string& d, const std::string& name) {
      d += "<clipPath id=\"" + name + "\"><rect x=\"";
      num(d, clip[0] - 0.5);
      d += "\" y=\"";
      num(d, clip[1] - 0.5);
      d += "\" width=\"";
      num(d, clip[2] - clip[0] + 1);
      d += "\" height=\"";
      num(d, clip[3] - clip[1] + 1);
      d += "\"/></clipPath>";
    });
    clip_attribute = " clip-path=\"url(#" + id + ")\"";
  }
  s.doc.group(svg_common(s, ws));
  std::string& e = s.doc.element();
  e += "<image x=\"";
  num(e, left - 0.5);
  e += "\" y=\"";
  num(e, top - 0.5);
  e += "\" width=\"";
  num(e, width);
  e += "\" height=\"";
  num(e, height);
  e += "\" preserveAspectRatio=\"none\" image-rendering=\"optimizeSpeed\"" + clip_attribute +
       " xlink:href=\"data:image/png;base64,";
  base64(e, png);
  e += "\"/>\n";
  s.doc.done();
}

// Palette entries for a one-plane picture under the writing mode: entry 0
// for the 0 bits, entry 1 for the 1 bits.
void mono_palette(const SvgState& s, int write_mode, int fg_index, int bg_index, Rgb colours[2],
                  uint8_t alpha[2]) {
  const Rgb fg = s.palette.colours[kIndexToPixel16[fg_index & 15]], bg = s.palette.colours[kIndexToPixel16[bg_index & 15]];
  const Rgb white{255, 255, 255};
  colours[0] = bg;
  colours[1] = fg;
  alpha[0] = alpha[1] = 255;
  switch (mode_of(write_mode)) {
    case kModeTransparent: alpha[0] = 0; break;
    case kModeXor: colours[1] = white; alpha[0] = 0; break;
    case kModeReverseTransparent: colours[0] = fg; alpha[1] = 0; break;
    default: break;
  }
}

// A one-plane picture (bit 0 of each value) as a two-entry PNG painted
// under a writing mode.
std::vector<uint8_t> mono_png(const SvgState& s, int write_mode, int fg_index, int bg_index, int width,
                              int height, const std::vector<uint8_t>& values) {
  Rgb colours[2];
  uint8_t alpha[2];
  mono_palette(s, write_mode, fg_index, bg_index, colours, alpha);
  std::vector<uint8_t> bits(values.size());
  for (size_t i = 0; i < bits.size(); ++i) bits[i] = values[i] & 1;
  return encode_png(width, height, bits, colours, alpha, 2);
}

// Pixel values of the screen that drew them as an opaque 16-colour PNG.
std::vector<uint8_t> pixel_value_png(const SvgState& s, int width, int height, const std::vector<uint8_t>& values) {
  std::vector<uint8_t> nibbles(values.size());
  for (size_t i = 0; i < nibbles.size(); ++i) nibbles[i] = values[i] & 15;
  uint8_t alpha[16];
  std::fill(alpha, alpha + 16, uint8_t{255});
  return encode_png(width, height, nibbles, s.palette.colours, alpha, 16);
}

}  // namespace

void svg_bit_image(SvgState& s, const Workstation& ws, const VdiParams& pb) {
  ImgImage img;
  BitImagePlacement at;
  if (!bit_image_placement(ws, pb, img, at)) {
    // The image's place says what is missing there, for a reader of the
    // file; the name in ASCII, as a DOS name's other bytes have no one
    // meaning.
    const std::string wanted = vdi_name_from(pb, 5);
    for (const ImageProblem& p : vdi_image_problems()) {
      if (p.name != wanted) continue;
      std::string name;
      for (unsigned char c : p.file) name += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
      std::string& e = s.doc.element();
      e += "<desc>bit image ";
      append_xml_text(e, name);
      e += p.found.empty() ? " not drawn: not found</desc>" : " not drawn: cannot be used</desc>";
    }
    return;
  }
  const std::vector<uint8_t> png = img.planes == 1
                                        ? mono_png(s, ws.write_mode, 1, 0, img.width, img.height, img.pixels)
                                        : pixel_value_png(s, img.width, img.height, img.pixels);
  const int clip[4] = {at.x0, at.y0, at.x1, at.y1};
  image_element(s, ws, png, at.left, at.top, at.width, at.height, clip);
}

void svg_copy_raster(SvgState& s, Workstation& ws, const VdiParams& pb, bool transparent) {
  FormPixels source;
  int dx, dy;
  if (!vdi_copy_onto_file_device(ws, pb, transparent, source, dx, dy)) return;
  std::vector<uint8_t> png;
  if (transparent) {
    png = mono_png(s, pb.intin[0], pb.intin[1], pb.intin[2], source.width, source.height, source.values);
  } else {
    // Pixel values copied as they are (the logic operations need what lies
    // below, which a file does not keep).
    png = pixel_value_png(s, source.width, source.height, source.values);
  }
  image_element(s, ws, png, dx, dy, source.width, source.height, nullptr);
}

}  // namespace gemrt

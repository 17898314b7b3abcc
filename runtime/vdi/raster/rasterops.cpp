// Raster operations between the screen and memory forms. A memory form here
// holds its planes one after another, each plane fd_h rows of fd_wdwidth
// words, bit 15 the leftmost pixel; the device form and the standard form
// are the same on this host, so vr_trnfm only copies.
#include <algorithm>
#include <cstring>

#include "vdi.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"

namespace gemrt {

namespace {

// Pixel access to the screen (no address) or a memory form.
struct Form {
  // Null for the screen. form_of sets either this or `screen`, and get and set test `screen`
  // first.
  const MFDB* mfdb = nullptr;
  Screen* screen = nullptr;
  // The zero defaults make an unfilled Form fail valid(), which is how form_of reports that the
  // screen is not ready.
  int width = 0, height = 0, planes = 0;

  bool valid() const { return width > 0 && height > 0 && planes > 0; }

  // Neither get nor set checks bounds, so callers clip first. In a memory form x = 19 lies in word
  // 1 of its row (19 >> 4) under bit 0x1000 (0x8000 >> 3).
  uint8_t get(int x, int y) const {
    if (screen) return screen->at(x, y);
    const uint16_t* words = static_cast<const uint16_t*>(mfdb->fd_addr);
    size_t plane_words = static_cast<size_t>(mfdb->fd_wdwidth) * mfdb->fd_h;
    size_t offset = static_cast<size_t>(y) * mfdb->fd_wdwidth + (x >> 4);
    uint16_t bit = static_cast<uint16_t>(0x8000 >> (x & 15));
    uint8_t v = 0;
    // Plane p supplies bit p of the value: a pixel set in planes 0 and 2 alone reads as 5.
    for (int p = 0; p < planes; ++p)
      if (words[p * plane_words + offset] & bit) v |= static_cast<uint8_t>(1 << p);
    return v;
  }

  // Const because a Form only points at its pixels. In a memory form, bits of v above the last
  // plane are dropped, and the neighbouring pixels of the word keep their values.
  void set(int x, int y, uint8_t v) const {
    if (screen) {
      screen->at(x, y) = v;
      return;
    }
    uint16_t* words = static_cast<uint16_t*>(mfdb->fd_addr);
    size_t plane_words = static_cast<size_t>(mfdb->fd_wdwidth) * mfdb->fd_h;
    size_t offset = static_cast<size_t>(y) * mfdb->fd_wdwidth + (x >> 4);
    uint16_t bit = static_cast<uint16_t>(0x8000 >> (x & 15));
    for (int p = 0; p < planes; ++p) {
      uint16_t& w = words[p * plane_words + offset];
      w = (v >> p) & 1 ? (w | bit) : static_cast<uint16_t>(w & ~bit);
    }
  }
};

// A null MFDB counts as the screen, just like one with a null address.
Form form_of(const MFDB* mfdb) {
  Form f;
  if (!mfdb || !mfdb->fd_addr) {
    if (!screen_ready()) return f;
    f.screen = &screen();
    f.width = f.screen->width();
    f.height = f.screen->height();
    f.planes = f.screen->planes();
    return f;
  }
  f.mfdb = mfdb;
  // A pixel travels as a uint8_t, so at most eight planes are used.
  f.planes = std::clamp<int>(mfdb->fd_nplanes, 0, 8);
  f.height = std::max<int>(0, mfdb->fd_h);
  // Never wider than the words of a row hold.
  f.width = std::clamp<int>(mfdb->fd_w, 0, std::max<int>(0, mfdb->fd_wdwidth) * 16);
  return f;
}

// Only the low four bits of op choose the operation. The complementing cases also set bits above
// the form's planes, so the caller must mask the result.
uint8_t logic_op(int op, uint8_t s, uint8_t d) {
  switch (op & 15) {
    case 0: return 0;
    case 1: return s & d;
    case 2: return s & ~d;
    case 3: return s;
    case 4: return ~s & d;
    case 5: return d;
    case 6: return s ^ d;
    case 7: return s | d;
    case 8: return ~(s | d);
    case 9: return ~(s ^ d);
    case 10: return ~d;
    case 11: return s | ~d;
    case 12: return ~s;
    case 13: return ~s | d;
    case 14: return ~(s & d);
    default: return 0xFF;
  }
}

// The rectangles of a copy after clipping both to their forms (and the
// destination to the clip rectangle when it is the screen).
struct CopyArea {
  int sx, sy, dx, dy, w, h;
};

// The size comes from the source rectangle alone. The destination gives only its upper left
// corner, so nothing is scaled. Corners may come in either order, and false means that nothing is
// left to copy.
bool clip_copy(const Workstation& ws, const WORD* pxy, const Form& src, const Form& dst,
               CopyArea& a) {
  int sx0 = std::min(pxy[0], pxy[2]), sy0 = std::min(pxy[1], pxy[3]);
  int sx1 = std::max(pxy[0], pxy[2]), sy1 = std::max(pxy[1], pxy[3]);
  int dx0 = std::min(pxy[4], pxy[6]), dy0 = std::min(pxy[5], pxy[7]);
  a = {sx0, sy0, dx0, dy0, sx1 - sx0 + 1, sy1 - sy0 + 1};
  int lx = 0, ly = 0, hx = dst.width - 1, hy = dst.height - 1;
  if (dst.screen && ws.clip_on) {
    lx = std::max(lx, ws.clip_x0);
    ly = std::max(ly, ws.clip_y0);
    hx = std::min(hx, ws.clip_x1);
    hy = std::min(hy, ws.clip_y1);
  }
  // Clips one axis, moving both starts by the same skip so that source and destination pixels stay
  // paired. With s = -3, d = 5, len = 10, source range 0 to 15 and destination range 0 to 12, skip
  // is 3, giving s = 0, d = 8 and len = min(7, 16, 5) = 5.
  auto cut = [](int& s, int& d, int& len, int lo_s, int hi_s, int lo_d, int hi_d) {
    int skip = std::max({0, lo_s - s, lo_d - d});
    s += skip;
    d += skip;
    len -= skip;
    len = std::min({len, hi_s - s + 1, hi_d - d + 1});
  };
  cut(a.sx, a.dx, a.w, 0, src.width - 1, lx, hx);
  cut(a.sy, a.dy, a.h, 0, src.height - 1, ly, hy);
  return a.w > 0 && a.h > 0;
}

// Expects an area already cut by clip_copy. `combine` takes the source and the old destination
// value and returns the new one.
template <typename Combine>
void copy_pixels(const Form& src, const Form& dst, const CopyArea& a, Combine combine) {
  // Through a buffer, so that overlapping screen areas copy correctly.
  std::vector<uint8_t> buffer(static_cast<size_t>(a.w) * a.h);
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) buffer[static_cast<size_t>(y) * a.w + x] = src.get(a.sx + x, a.sy + y);
  for (int y = 0; y < a.h; ++y)
    for (int x = 0; x < a.w; ++x) {
      // Each destination pixel is visited once, so d is still its value from before the copy.
      uint8_t d = dst.get(a.dx + x, a.dy + y);
      dst.set(a.dx + x, a.dy + y, combine(buffer[static_cast<size_t>(y) * a.w + x], d));
    }
  if (dst.screen) dst.screen->touch(a.dx, a.dy, a.w, a.h);
}

const MFDB* form_arg(const VdiParams& pb, int at) {
  return static_cast<const MFDB*>(vdi_pointer_from(pb.contrl + at));
}

}  // namespace

namespace {

// Reads a memory form into one value per pixel, clipped to the form. The screen is refused as a
// source, and false leaves `out` untouched.
bool read_source_form(const VdiParams& pb, FormPixels& out) {
  const MFDB* mfdb = form_arg(pb, kContrlSourceForm);
  if (!mfdb || !mfdb->fd_addr) return false;
  const Form src = form_of(mfdb);
  if (!src.valid()) return false;
  const WORD* pxy = pb.ptsin;
  const int x0 = std::max(0, std::min<int>(pxy[0], pxy[2])), y0 = std::max(0, std::min<int>(pxy[1], pxy[3]));
  const int x1 = std::min(src.width - 1, std::max<int>(pxy[0], pxy[2]));
  const int y1 = std::min(src.height - 1, std::max<int>(pxy[1], pxy[3]));
  if (x0 > x1 || y0 > y1) return false;
  out.width = x1 - x0 + 1;
  out.height = y1 - y0 + 1;
  out.planes = src.planes;
  out.values.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) out.values[static_cast<size_t>(y) * out.width + x] = src.get(x0 + x, y0 + y);
  return true;
}

}  // namespace

// True means the caller has to place `source` at (x, y). False means either that the copy went
// into memory here or that there was nothing to read.
bool vdi_copy_onto_file_device(Workstation& ws, const VdiParams& pb, bool transparent, FormPixels& source, int& x,
                               int& y) {
  const MFDB* dst = form_arg(pb, kContrlDestinationForm);
  if (dst && dst->fd_addr) {
    if (transparent)
      vdi_rt_cpyfm(ws, pb);
    else
      vdi_ro_cpyfm(ws, pb);
    return false;
  }
  if (!read_source_form(pb, source)) return false;
  x = std::min(pb.ptsin[4], pb.ptsin[6]);
  y = std::min(pb.ptsin[5], pb.ptsin[7]);
  return true;
}

// Copies plane for plane, so both forms need the same number of planes.
void vdi_ro_cpyfm(Workstation& ws, const VdiParams& pb) {
  Form src = form_of(form_arg(pb, kContrlSourceForm));
  Form dst = form_of(form_arg(pb, kContrlDestinationForm));
  if (!src.valid() || !dst.valid() || src.planes != dst.planes) return;
  CopyArea a;
  if (!clip_copy(ws, pb.ptsin, src, dst, a)) return;
  const int op = pb.intin[0];
  // Four planes give 0x0F, eight give 0xFF.
  const uint8_t planes_mask = static_cast<uint8_t>((1u << dst.planes) - 1);
  copy_pixels(src, dst, a, [&](uint8_t s, uint8_t d) {
    return static_cast<uint8_t>(logic_op(op, s, d) & planes_mask);
  });
}

// Expands a one-plane source into two colours, whatever the destination's plane count.
void vdi_rt_cpyfm(Workstation& ws, const VdiParams& pb) {
  Form src = form_of(form_arg(pb, kContrlSourceForm));
  Form dst = form_of(form_arg(pb, kContrlDestinationForm));
  if (!src.valid() || !dst.valid() || src.planes != 1) return;
  CopyArea a;
  if (!clip_copy(ws, pb.ptsin, src, dst, a)) return;
  const int mode = pb.intin[0];
  const uint8_t fg = raster_pixel_of(pb.intin[1]), bg = raster_pixel_of(pb.intin[2]);
  // XOR flips all the destination's planes where the source bit is set: with four planes, 3
  // becomes 12.
  const uint8_t inv = static_cast<uint8_t>((1u << dst.planes) - 1);
  copy_pixels(src, dst, a, [&](uint8_t s, uint8_t d) -> uint8_t {
    bool bit = s & 1;
    switch (mode) {
      case kModeTransparent: return bit ? fg : d;
      case kModeXor: return bit ? static_cast<uint8_t>(d ^ inv) : d;
      case kModeReverseTransparent: return bit ? d : fg;
      // Replace mode, and also any mode value not listed above.
      default: return bit ? fg : bg;
    }
  });
}

void vdi_r_trnfm(Workstation&, const VdiParams& pb) {
  MFDB* src = static_cast<MFDB*>(vdi_pointer_from(pb.contrl + kContrlSourceForm));
  MFDB* dst = static_cast<MFDB*>(vdi_pointer_from(pb.contrl + kContrlDestinationForm));
  if (!src || !dst || !src->fd_addr || !dst->fd_addr) return;
  // Negative dimensions count as zero. The size comes from the source alone, so the destination
  // needs at least as much room.
  size_t words = static_cast<size_t>(std::max<int>(0, src->fd_wdwidth)) *
                 std::max<int>(0, src->fd_h) * std::max<int>(0, src->fd_nplanes);
  // An in-place call has nothing to move; memmove allows for buffers that partly overlap.
  if (src->fd_addr != dst->fd_addr) std::memmove(dst->fd_addr, src->fd_addr, words * 2);
  // The destination is marked as the opposite form to the source, so a second call in place
  // restores the flag.
  dst->fd_stand = src->fd_stand ? 0 : 1;
}

void vdi_get_pixel(Workstation& ws, const VdiParams& pb) {
  pb.contrl[4] = 2;
  // Set first, so that a missing screen or a point outside it answers 0, 0.
  pb.intout[0] = 0;
  pb.intout[1] = 0;
  if (!screen_ready()) return;
  int x = device_x(ws, pb.ptsin[0]), y = device_y(ws, pb.ptsin[1]);
  Screen& s = screen();
  if (x < 0 || y < 0 || x >= s.width() || y >= s.height()) return;
  uint8_t pixel = s.at(x, y);
  pb.intout[0] = pixel;
  // Looks for the colour index whose pixel value matches. The lowest match wins, and without one
  // intout[1] stays 0.
  for (int index = 0; index < std::min(s.colours(), 256); ++index) {
    if (raster_pixel_of(index) == pixel) {
      pb.intout[1] = static_cast<WORD>(index);
      break;
    }
  }
}

}  // namespace gemrt

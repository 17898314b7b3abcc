/* The drawing transforms that generated drawing code calls: integer mapping
 * of picture coordinates onto a device rectangle.
 *
 * Every value is a 16-bit word; products are formed in 32 bits and quotients
 * are rounded to the nearest integer, exact halves away from zero. No
 * floating point.
 *
 * Results that leave the 16-bit range are clamped to -32768..32767, so that
 * a point far outside the device stays far outside it on the same side
 * instead of wrapping round onto the screen. Sums of an in-range quotient
 * and an offset are taken modulo 2^16. */
#include "xform.h"

/* The mapping in force: identity until the first successful x_sxform. */
static int16_t x_num = 1, x_den = 1, x_off = 0;
static int16_t y_num = 1, y_den = 1, y_off = 0;

static int16_t clamp16(int32_t v) {
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return (int16_t)v;
}

/* Two's-complement 16-bit sum without relying on signed overflow. */
static int16_t add16(int16_t a, int16_t b) {
  uint16_t u = (uint16_t)((uint16_t)a + (uint16_t)b);
  return u >= 0x8000u ? (int16_t)(int32_t)(u - 0x10000L) : (int16_t)u;
}

static int16_t sub16(int16_t a, int16_t b) {
  uint16_t u = (uint16_t)((uint16_t)a - (uint16_t)b);
  return u >= 0x8000u ? (int16_t)(int32_t)(u - 0x10000L) : (int16_t)u;
}

/* a*b/c rounded, exact halves away from zero, as a 32-bit value: |a*b| is at
 * most 2^30, so the quotient always fits. c must not be 0. */
static int32_t muldiv32(int16_t a, int16_t b, int16_t c) {
  int32_t p = (int32_t)a * (int32_t)b;
  int32_t q = p / c;
  int32_t r = p - q * c;
  int32_t s = p >= 0 ? 1 : -1;
  int32_t abs_r = r < 0 ? -r : r;
  int32_t abs_c = c < 0 ? -(int32_t)c : (int32_t)c;
  if (c < 0) s = -s;
  /* 2|r| >= |c| written as |r| >= |c| - |r|: no doubling, no overflow. */
  if (abs_r >= abs_c - abs_r) q += s;
  return q;
}

int16_t x_muldiv(int16_t a, int16_t b, int16_t c) {
  if (c == 0) return 0; /* never happens from inside the module */
  return clamp16(muldiv32(a, b, c));
}

/* A scaled value plus an offset: modulo 2^16 while the quotient fits a word,
 * clamped (with the offset) when it does not. */
static int16_t map(int16_t v, int16_t num, int16_t den, int16_t off) {
  int32_t q = muldiv32(v, num, den);
  if (q < -32768 || q > 32767) return clamp16(q + off);
  return add16((int16_t)q, off);
}

int16_t x_sxform(int16_t pic_x, int16_t pic_y, int16_t pic_w, int16_t pic_h, int16_t dev_x,
                 int16_t dev_y, int16_t dev_w, int16_t dev_h) {
  if (dev_w == 0 || dev_h == 0 || pic_w == 0 || pic_h == 0) return 0;
  x_num = dev_w;
  x_den = pic_w;
  y_num = dev_h;
  y_den = pic_h;
  x_off = sub16(dev_x, x_muldiv(pic_x, dev_w, pic_w));
  y_off = sub16(dev_y, x_muldiv(pic_y, dev_h, pic_h));
  return 1;
}

int16_t x_udx_xform(int16_t x) { return map(x, x_num, x_den, x_off); }
int16_t x_udy_xform(int16_t y) { return map(y, y_num, y_den, y_off); }
int16_t x_udx_scale(int16_t w) { return x_muldiv(w, x_num, x_den); }
int16_t x_udy_scale(int16_t h) { return x_muldiv(h, y_num, y_den); }

int16_t x_hypot(int16_t a, int16_t b) {
  uint32_t s, lo, hi;
  int n = 0;
  if (a == 0 && b == 0) return 0;
  s = (uint32_t)((int32_t)a * a) + (uint32_t)((int32_t)b * b);
  for (uint32_t t = s; t > 1; t >>= 1) ++n;
  lo = (uint32_t)1 << (n / 2);
  hi = 2 * lo;
  while (hi - lo > 1) {
    uint32_t mid = lo + (hi - lo) / 2;
    uint64_t sq = (uint64_t)mid * mid;
    if (sq > s) hi = mid;
    else if (sq < s) lo = mid;
    else { lo = mid; break; }
  }
  /* From 2^30 on the root no longer fits a word. */
  return lo > 32767 ? 32767 : (int16_t)lo;
}

/* x_saspect: shrink the area so that it has the picture's proportions on
 * this device, never grow it.
 *
 * The picture's units are taken as square. On the device a pixel is out[3]
 * micrometres wide and out[4] high, so the area measures g_w*out[3] by
 * g_h*out[4]. When that is wider than pic_w : pic_h, g_w becomes
 * g_h*out[4]*pic_w / (out[3]*pic_h), rounded; otherwise g_h becomes
 * g_w*out[3]*pic_h / (out[4]*pic_w). Only one of the two changes, and the
 * caller re-centres the area on the old one.
 *
 * Signs: the picture's size is taken by magnitude (a mirrored picture has the
 * same proportions). Nothing changes when a picture size is 0, when the area
 * is empty or negative, or when a pixel size is not positive (treated as a
 * square pixel). A shrunk side never goes below 1. */
void x_saspect(int16_t pic_w, int16_t pic_h, int16_t *g_w, int16_t *g_h, int16_t out[]) {
  int64_t pw, ph, ux, uy, w, h, lhs, rhs;
  if (!g_w || !g_h) return;
  pw = pic_w < 0 ? -(int64_t)pic_w : pic_w;
  ph = pic_h < 0 ? -(int64_t)pic_h : pic_h;
  w = *g_w;
  h = *g_h;
  if (pw == 0 || ph == 0 || w <= 0 || h <= 0) return;
  ux = uy = 1;
  if (out && out[3] > 0 && out[4] > 0) {
    ux = out[3];
    uy = out[4];
  }
  lhs = w * ux * ph; /* area width against picture width, cross-multiplied */
  rhs = h * uy * pw;
  if (lhs > rhs) {
    int64_t den = ux * ph;
    int64_t nw = (h * uy * pw * 2 + den) / (2 * den);
    if (nw < 1) nw = 1;
    if (nw < w) *g_w = (int16_t)nw;
  } else if (lhs < rhs) {
    int64_t den = uy * pw;
    int64_t nh = (w * ux * ph * 2 + den) / (2 * den);
    if (nh < 1) nh = 1;
    if (nh < h) *g_h = (int16_t)nh;
  }
}

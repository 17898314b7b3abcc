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

/* Sizes in device units for the drawing attributes: a line width along x,
 * a marker or character height along y. The magnitude of the scaled size
 * (a negative size is drawn as large as its positive twin), clamped as the
 * mapping clamps, and never below the one device unit that still draws. */
static int16_t device_size(int16_t v, int16_t num, int16_t den) {
  int16_t s = x_muldiv(v, num, den);
  if (s == -32768) return 32767;
  if (s < 0) s = (int16_t)-s;
  return s < 1 ? 1 : s;
}

int16_t x_udx_size(int16_t w) { return device_size(w, x_num, x_den); }
int16_t x_udy_size(int16_t h) { return device_size(h, y_num, y_den); }

/* x_sframe: the mapping of a picture onto an area as a viewer shows it.
 *
 * The area covers the pixels area_x .. area_x + area_w and area_y ..
 * area_y + area_h: the whole screen is (0, 0, out[0], out[1]), the largest
 * coordinates of the open result, as GEM programs hand it over. The
 * picture's box runs pic_w units to the right of pic_x and |pic_h| units
 * from pic_y, down when pic_h is positive; a negative pic_h puts pic_y, the
 * box's largest y, at the top (a picture whose y grows upwards).
 *
 * The area keeps a margin of the pen's reach all round: half the widest line
 * (pen, in picture units) at the scale of the whole area, drawn an odd number
 * of pixels wide and at most 39, so that a wide line on the box's edge stays
 * whole. With `aspect` set, x_saspect fits what is left to the picture's
 * proportions and the fitted part is centred; then the box's edges land on
 * its first and its last pixel. A box of no width or height maps the picture
 * onto the area's corner unscaled. */
enum { kWidestPenPixels = 39 };

void x_sframe(int16_t pic_x, int16_t pic_y, int16_t pic_w, int16_t pic_h, int16_t pen,
              int16_t aspect, int16_t area_x, int16_t area_y, int16_t area_w, int16_t area_h,
              int16_t out[]) {
  int32_t cw = (int32_t)area_w + 1, ch = (int32_t)area_h + 1;
  int32_t h = pic_h < 0 ? -(int32_t)pic_h : pic_h;
  int64_t wx, wy;
  int32_t widest, margin, limit;
  int16_t g_x, g_y, g_w, g_h, old_w, old_h, last_x, last_y;
  if (pic_w <= 0 || h == 0 || h > 32767) {
    x_sxform(0, 0, 1, 1, area_x, area_y, 1, 1);
    return;
  }
  if (cw > 32767) cw = 32767;
  if (ch > 32767) ch = 32767;
  if (cw < 1) cw = 1;
  if (ch < 1) ch = 1;
  wx = pen > 0 ? (int64_t)pen * (cw - 1) / pic_w : 0;
  wy = pen > 0 ? (int64_t)pen * (ch - 1) / h : 0;
  widest = (int32_t)(wx < wy ? wx : wy);
  if (widest > kWidestPenPixels) widest = kWidestPenPixels;
  if (widest < 1) widest = 1;
  if (widest % 2 == 0) --widest;
  margin = widest > 1 ? (widest + 1) / 2 : 0;
  limit = ((cw < ch ? cw : ch) - 2) / 2;
  if (margin > limit) margin = limit;
  if (margin < 0) margin = 0;
  g_x = (int16_t)(area_x + margin);
  g_y = (int16_t)(area_y + margin);
  g_w = (int16_t)(cw - 2 * margin);
  g_h = (int16_t)(ch - 2 * margin);
  old_w = g_w;
  old_h = g_h;
  if (aspect) x_saspect(pic_w, (int16_t)h, &g_w, &g_h, out);
  if (g_w != old_w) g_x = (int16_t)(g_x + (old_w - g_w) / 2);
  if (g_h != old_h) g_y = (int16_t)(g_y + (old_h - g_h) / 2);
  last_x = (int16_t)(g_w - 1 > 1 ? g_w - 1 : 1);
  last_y = (int16_t)(g_h - 1 > 1 ? g_h - 1 : 1);
  x_sxform(pic_x, pic_y, pic_w, pic_h, g_x, g_y, last_x, last_y);
}

/* Point sizes are meant for the page the picture was made for: k points
 * make a character cell k/72 inch high on that page. The page's height
 * (tenths of a millimetre) and the coordinate window's lower left and upper
 * right y tell how many picture units that is; x_spage records them, and
 * the mapping in force turns them into pixels. */
static int16_t page_tenths = 0;
static int32_t window_units = 0;

void x_spage(int16_t page_h, int16_t ll_y, int16_t ur_y) {
  int32_t d = (int32_t)ur_y - ll_y;
  page_tenths = page_h;
  window_units = d < 0 ? -d : d;
}

/* The cell of `points` in pixels as num / den, clamped to 1 .. 32767; 0 when
 * the page is not known. A point is 25400 / 72 micrometres; a picture unit
 * page * 100 / window micrometres on the page, and |y_num| / |y_den| pixels
 * here: the cell is points * 254 * window * |y_num| / (72 * page * |y_den|)
 * pixels (the common factor 100 taken out, so that nothing leaves 64 bits). */
static int cell_pixels(int16_t points, int64_t *num, int64_t *den) {
  int64_t a = y_num < 0 ? -(int64_t)y_num : y_num, p = y_den < 0 ? -(int64_t)y_den : y_den;
  if (page_tenths <= 0 || window_units == 0 || points <= 0) return 0;
  *num = (int64_t)points * 254 * window_units * a;
  *den = (int64_t)72 * page_tenths * p;
  if (*num < *den) {
    *num = *den = 1;
  } else if (*num > 32767 * *den) {
    *num = 32767;
    *den = 1;
  }
  return 1;
}

static int16_t clamp_size(int64_t v) { return v < 1 ? 1 : v > 32767 ? 32767 : (int16_t)v; }

int16_t x_udpt_size(int16_t points) {
  int64_t units, back;
  if (page_tenths <= 0 || window_units == 0 || points <= 0) return 0;
  /* The page has window * 254 / page units to the inch, so a point is
   * window * 254 / (72 * page) units: a size of 10 points on a page of 1600
   * units to the inch is 222 units, 9 points again; 36 points are 800
   * units, 36 points. */
  units = (int64_t)points * window_units * 254 / ((int64_t)72 * page_tenths);
  back = units * 72 * page_tenths / ((int64_t)window_units * 254);
  return clamp_size(back);
}

int16_t x_udpt_em(int16_t points) {
  int64_t num, den;
  if (!cell_pixels(points, &num, &den)) return 0;
  /* Rounded to the nearest, not down: a view is scaled continuously, and a
   * view a fraction of a percent smaller than another would otherwise show
   * its text a whole pixel smaller where the em is close to whole (8 points
   * at 6.01 pixels on one whole-page view, 5.99 on the next). */
  return clamp_size((2 * num + den) / (2 * den));
}

int16_t x_udpt_height(int16_t points) {
  int64_t num, den;
  if (!cell_pixels(points, &num, &den)) return 0;
  /* The character stands 13/16 of its cell high, as in the system font;
   * rounded, halves up. */
  return clamp_size((2 * num * 13 + den * 16) / (2 * den * 16));
}

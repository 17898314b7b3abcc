/* The drawing transforms that generated drawing code calls: integer mapping
 * of picture coordinates onto a device rectangle. C linkage. */
#ifndef GEMKIT_XFORM_H
#define GEMKIT_XFORM_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Fits the area (*g_w, *g_h) to the picture's proportions on the device
 * whose open result is `out` (out[3], out[4]: pixel width and height in
 * micrometres). */
void x_saspect(int16_t pic_w, int16_t pic_h, int16_t *g_w, int16_t *g_h, int16_t out[]);
/* Sets the mapping; 0 when a size is 0 (the mapping in force stays). */
int16_t x_sxform(int16_t pic_x, int16_t pic_y, int16_t pic_w, int16_t pic_h, int16_t dev_x,
                 int16_t dev_y, int16_t dev_w, int16_t dev_h);
int16_t x_udx_xform(int16_t x);
int16_t x_udy_xform(int16_t y);
int16_t x_udx_scale(int16_t w);
int16_t x_udy_scale(int16_t h);
int16_t x_muldiv(int16_t a, int16_t b, int16_t c);
int16_t x_hypot(int16_t a, int16_t b);

/* The routines of drawing procedures whose sizes are scaled to the picture
 * (mf2src --sizes scaled). */
/* An attribute's size in device units: a line width along x, a marker or
 * character height along y; its magnitude scaled, at least 1. */
int16_t x_udx_size(int16_t w);
int16_t x_udy_size(int16_t h);
/* Maps the picture's box onto the area (pixels area_x .. area_x + area_w,
 * area_y .. area_y + area_h) as the viewer shows it: a margin of the widest
 * line's pen (in picture units), fitted to the picture's proportions when
 * `aspect` is set (out[3], out[4]: pixel size), centred, the box's edges on
 * the first and last pixels. A negative pic_h: y grows upwards from the top
 * edge pic_y. */
void x_sframe(int16_t pic_x, int16_t pic_y, int16_t pic_w, int16_t pic_h, int16_t pen,
              int16_t aspect, int16_t area_x, int16_t area_y, int16_t area_w, int16_t area_h,
              int16_t out[]);
/* The page the picture was made for: its height in tenths of a millimetre
 * and the lower left and upper right y of its coordinate window. */
void x_spage(int16_t page_h, int16_t ll_y, int16_t ur_y);
/* A size in printer's points on that page, as a page keeps it: in whole
 * units of the page, then back in whole points, each rounded down (the
 * size a face is chosen by); 0 when no page is known (the size then stands
 * as recorded). */
int16_t x_udpt_size(int16_t points);
/* The pixels to the em of a size of `points` on that page under the
 * mapping in force, rounded to the nearest, at least 1; 0 when no page is
 * known. */
int16_t x_udpt_em(int16_t points);
/* The height of a system-font character in the cell of `points` on that
 * page under the mapping in force; 0 when no page is known. */
int16_t x_udpt_height(int16_t points);

#ifdef __cplusplus
}
#endif

#endif

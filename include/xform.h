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

#ifdef __cplusplus
}
#endif

#endif

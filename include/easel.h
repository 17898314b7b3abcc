/* The header that generated drawing procedures include (as <easel.h>).
 *
 * It brings the GEM types (WORD, BOOLEAN with TRUE and FALSE, GRECT, ADDR),
 * form_alert, the drawing transforms and the VDI bindings, and gives the
 * calls that the translator writes in a shape of their own a form on top of
 * the published binding:
 *
 *   v_rbox, v_rfbox, vr_recfl   (handle, x1, y1, x2, y2)
 *   vs_clip                     (handle, x1, y1, x2, y2), clipping switched on
 *   vs_color                    (handle, index, red, green, blue)
 *   vsf_udpat                   (handle, pattern), one plane
 *   vst_height, vst_point       (handle, size)
 *   vst_alignment               (handle, horizontal, vertical)
 *   v_output_window             (handle), the whole page
 *
 * and x_stpoint (handle, points), the character size of a procedure whose
 * sizes are scaled to the picture:
 *
 * The macros pick the form by the number of arguments, so a program that
 * includes this header may still make the published calls. The results that
 * vst_height, vst_point and vst_alignment hand back through pointers go to
 * scratch words of their own and are never read.
 *
 * Compiles as C (gnu17 or later, which accepts the K&R heads of generated
 * procedures) and as C++ (statements without a K&R head). */
#ifndef GEMKIT_EASEL_H
#define GEMKIT_EASEL_H

#include "gemtypes.h"
#include "aes.h"
#include "vdi.h"
#include "xform.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The escapes that the translator writes with the handle alone. */
void v_exit_cur(WORD handle);
void v_enter_cur(WORD handle);
void v_form_adv(WORD handle);
void v_output_window(WORD handle, WORD xyarray[]);
void v_clear_disp_list(WORD handle);

#ifdef __cplusplus
}
#endif

/* Choosing a form by the number of arguments (1 to 8). */
#define EASEL_NARGS(...) EASEL_NARGS_(__VA_ARGS__, 8, 7, 6, 5, 4, 3, 2, 1, 0)
#define EASEL_NARGS_(a1, a2, a3, a4, a5, a6, a7, a8, n, ...) n
#define EASEL_CAT(a, b) EASEL_CAT_(a, b)
#define EASEL_CAT_(a, b) a##b
#define EASEL_PICK(name, ...) EASEL_CAT(name, EASEL_NARGS(__VA_ARGS__))(__VA_ARGS__)

/* The parenthesised names below call the functions, not the macros. */

static inline void easel_corners(WORD xy[4], WORD x1, WORD y1, WORD x2, WORD y2) {
  xy[0] = x1;
  xy[1] = y1;
  xy[2] = x2;
  xy[3] = y2;
}

/* The form of `name` that takes the corners one by one (after `static
 * inline`): they go into a corner array `xy`, and `call_args` (naming
 * `handle` and `xy`) are the arguments of the published call. */
#define EASEL_CORNER_FORM(name, call_args)                                \
  void easel_##name##_5(WORD handle, WORD x1, WORD y1, WORD x2, WORD y2) { \
    WORD xy[4];                                                            \
    easel_corners(xy, x1, y1, x2, y2);                                     \
    (name) call_args;                                                      \
  }

static inline EASEL_CORNER_FORM(v_rbox, (handle, xy))
#define easel_v_rbox_2(handle, xy) (v_rbox)(handle, xy)
#define v_rbox(...) EASEL_PICK(easel_v_rbox_, __VA_ARGS__)

static inline EASEL_CORNER_FORM(v_rfbox, (handle, xy))
#define easel_v_rfbox_2(handle, xy) (v_rfbox)(handle, xy)
#define v_rfbox(...) EASEL_PICK(easel_v_rfbox_, __VA_ARGS__)

static inline EASEL_CORNER_FORM(vr_recfl, (handle, xy))
#define easel_vr_recfl_2(handle, xy) (vr_recfl)(handle, xy)
#define vr_recfl(...) EASEL_PICK(easel_vr_recfl_, __VA_ARGS__)

/* The record's clipping flag is not written by the translator; a clipping
 * rectangle that a picture sets is meant to clip. */
static inline EASEL_CORNER_FORM(vs_clip, (handle, 1, xy))
#define easel_vs_clip_3(handle, flag, xy) (vs_clip)(handle, flag, xy)
#define vs_clip(...) EASEL_PICK(easel_vs_clip_, __VA_ARGS__)

static inline void easel_vs_color_5(WORD handle, WORD index, WORD red, WORD green, WORD blue) {
  WORD rgb[3];
  rgb[0] = red;
  rgb[1] = green;
  rgb[2] = blue;
  (vs_color)(handle, index, rgb);
}
#define easel_vs_color_3(handle, index, rgb) (vs_color)(handle, index, rgb)
#define vs_color(...) EASEL_PICK(easel_vs_color_, __VA_ARGS__)

#define easel_vsf_udpat_2(handle, pattern) (vsf_udpat)(handle, pattern, 1)
#define easel_vsf_udpat_3(handle, pattern, planes) (vsf_udpat)(handle, pattern, planes)
#define vsf_udpat(...) EASEL_PICK(easel_vsf_udpat_, __VA_ARGS__)

static inline void easel_vst_height_2(WORD handle, WORD height) {
  static WORD char_width, char_height, cell_width, cell_height;
  (vst_height)(handle, height, &char_width, &char_height, &cell_width, &cell_height);
}
#define easel_vst_height_6(handle, height, cw, ch, cellw, cellh) \
  (vst_height)(handle, height, cw, ch, cellw, cellh)
#define vst_height(...) EASEL_PICK(easel_vst_height_, __VA_ARGS__)

static inline WORD easel_vst_point_2(WORD handle, WORD point) {
  static WORD char_width, char_height, cell_width, cell_height;
  return (vst_point)(handle, point, &char_width, &char_height, &cell_width, &cell_height);
}
#define easel_vst_point_6(handle, point, cw, ch, cellw, cellh) \
  (vst_point)(handle, point, cw, ch, cellw, cellh)
#define vst_point(...) EASEL_PICK(easel_vst_point_, __VA_ARGS__)

static inline void easel_vst_alignment_3(WORD handle, WORD horizontal, WORD vertical) {
  static WORD horizontal_set, vertical_set;
  (vst_alignment)(handle, horizontal, vertical, &horizontal_set, &vertical_set);
}
#define easel_vst_alignment_5(handle, hor, vert, hor_out, vert_out) \
  (vst_alignment)(handle, hor, vert, hor_out, vert_out)
#define vst_alignment(...) EASEL_PICK(easel_vst_alignment_, __VA_ARGS__)

/* The record of an output-window escape carries no window that the
 * statement passes on: the whole page is output. */
static inline void easel_v_output_window_1(WORD handle) {
  WORD xy[4];
  easel_corners(xy, 0, 0, 32767, 32767);
  (v_output_window)(handle, xy);
}
#define easel_v_output_window_2(handle, xy) (v_output_window)(handle, xy)
#define v_output_window(...) EASEL_PICK(easel_v_output_window_, __VA_ARGS__)

/* A size in printer's points on the picture's page (x_spage), set as the
 * viewer sets it: an outline face takes the largest of its sizes not above
 * the size as the page keeps it (x_udpt_size) and draws it at the page's
 * pixels to the em under the mapping (x_udpt_em), whatever the screen; the
 * system face gets the character height that fills the cell. With no page
 * known the points stand as recorded. Gives the size set. */
static inline WORD x_stpoint(WORD handle, WORD points) {
  WORD attrib[10], size, height;
  vqt_attributes(handle, attrib);
  if (attrib[0] != 1) {
    size = x_udpt_size(points);
    if (size == 0) return easel_vst_point_2(handle, points);
    size = easel_vst_point_2(handle, size);
    vst_em(handle, x_udpt_em(size));
    return size;
  }
  height = x_udpt_height(points);
  if (height == 0) return easel_vst_point_2(handle, points);
  easel_vst_height_2(handle, height);
  return height;
}

/* ADDR gives an untyped address; the alert texts are strings, which C++
 * does not convert from an untyped address on its own. */
#define form_alert(button, text) (form_alert)(button, (const char *)(text))

#endif

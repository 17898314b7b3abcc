/* The GEM VDI bindings under their published names and argument orders.
 * Each call fills the VDI parameter arrays (contrl, intin, ptsin) as the
 * published bindings do and hands them to the VDI; results come back through
 * intout and ptsout. C linkage, callable from C and C++. */
#ifndef GEMKIT_VDI_H
#define GEMKIT_VDI_H

#include "gemtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Memory form definition block for raster copies. fd_addr 0 is the screen. */
typedef struct mfdb {
  void *fd_addr;
  /* Rasters are stored in whole 16-bit words, so fd_w is kept a multiple of 16 that agrees with
     fd_wdwidth: 640 pixels go with 40 words. */
  WORD fd_w;       /* width in pixels */
  WORD fd_h;       /* height in pixels */
  WORD fd_wdwidth; /* width in 16-bit words */
  /* The standard form holds the planes one after another; the device form is whatever layout the
     screen uses. vr_trnfm converts between the two. */
  WORD fd_stand;   /* 1 standard form, 0 device form */
  WORD fd_nplanes;
  WORD fd_r1, fd_r2, fd_r3;
} MFDB;

/* Control */
void v_opnwk(WORD work_in[], WORD *handle, WORD work_out[]);
void v_clswk(WORD handle);
/* *handle goes both ways: on entry the handle of the open physical workstation (graf_handle gives
   it), on return the new virtual one, or 0 when the open failed. work_out needs room for 57 words. */
void v_opnvwk(WORD work_in[], WORD *handle, WORD work_out[]);
void v_clsvwk(WORD handle);
void v_clrwk(WORD handle);
void v_updwk(WORD handle);
WORD vst_load_fonts(WORD handle, WORD select);
void vst_unload_fonts(WORD handle, WORD select);
void vs_clip(WORD handle, WORD clip_flag, WORD pxyarray[]);

/* Output */
void v_pline(WORD handle, WORD count, WORD pxyarray[]);
void v_pmarker(WORD handle, WORD count, WORD pxyarray[]);
void v_gtext(WORD handle, WORD x, WORD y, const char *string);
/* count is in points, not words: a triangle passes 3 with six words in pxyarray. The outline is
   closed from the last point to the first. */
void v_fillarea(WORD handle, WORD count, WORD pxyarray[]);
void v_contourfill(WORD handle, WORD x, WORD y, WORD index);
void vr_recfl(WORD handle, WORD pxyarray[]);
void v_bar(WORD handle, WORD pxyarray[]);
/* Angles are in tenths of a degree, counterclockwise from three o'clock: 0 to 900 is the quarter
   circle up to twelve o'clock. */
void v_arc(WORD handle, WORD x, WORD y, WORD radius, WORD begang, WORD endang);
void v_pieslice(WORD handle, WORD x, WORD y, WORD radius, WORD begang, WORD endang);
void v_circle(WORD handle, WORD x, WORD y, WORD radius);
void v_ellipse(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius);
void v_ellarc(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius, WORD begang,
              WORD endang);
void v_ellpie(WORD handle, WORD x, WORD y, WORD xradius, WORD yradius, WORD begang,
              WORD endang);
void v_rbox(WORD handle, WORD xyarray[]);
void v_rfbox(WORD handle, WORD xyarray[]);
void v_justified(WORD handle, WORD x, WORD y, const char *string, WORD length,
                 WORD word_space, WORD char_space);

/* Attributes */
WORD vswr_mode(WORD handle, WORD mode);
/* rgb_in holds red, green and blue intensities from 0 to 1000, not 0 to 255. */
void vs_color(WORD handle, WORD index, WORD rgb_in[]);
WORD vsl_type(WORD handle, WORD style);
/* The pattern shows only while the user-defined line style is selected with vsl_type. */
void vsl_udsty(WORD handle, WORD pattern);
WORD vsl_width(WORD handle, WORD width);
WORD vsl_color(WORD handle, WORD color_index);
void vsl_ends(WORD handle, WORD beg_style, WORD end_style);
WORD vsm_type(WORD handle, WORD symbol);
WORD vsm_height(WORD handle, WORD height);
WORD vsm_color(WORD handle, WORD color_index);
void vst_height(WORD handle, WORD height, WORD *char_width, WORD *char_height,
                WORD *cell_width, WORD *cell_height);
/* The size set can be smaller than the one asked for, so layout should use the returned point size
   and the cell sizes stored through the pointers. */
WORD vst_point(WORD handle, WORD point, WORD *char_width, WORD *char_height,
               WORD *cell_width, WORD *cell_height);
WORD vst_rotation(WORD handle, WORD angle);
WORD vst_font(WORD handle, WORD font);
WORD vst_color(WORD handle, WORD color_index);
WORD vst_effects(WORD handle, WORD effect);
void vst_alignment(WORD handle, WORD hor_in, WORD vert_in, WORD *hor_out, WORD *vert_out);
WORD vsf_interior(WORD handle, WORD style);
WORD vsf_style(WORD handle, WORD style_index);
WORD vsf_color(WORD handle, WORD color_index);
WORD vsf_perimeter(WORD handle, WORD per_vis);
/* pfill_pat holds 16 words for each plane, and shows only while vsf_interior selects the
   user-defined fill. */
void vsf_udpat(WORD handle, WORD pfill_pat[], WORD planes);

/* This runtime's own: the size that the last vst_point or vst_height chose
 * of an outline face is drawn at `em` pixels to the em (in the
 * workstation's units, as vst_height's height) instead of at this
 * workstation's pixels per point, as a page's size is shown at a zoom.
 * 0 draws it at the workstation's own size again, and so does the next
 * vst_point or vst_height; vst_font keeps it. The system font keeps its
 * sizes. */
void vst_em(WORD handle, WORD em);

/* Raster operations */
void vro_cpyfm(WORD handle, WORD wr_mode, WORD pxyarray[], MFDB *src, MFDB *dst);
/* The source has a single plane; color_index gives two colours, first for its set bits, then for
   its clear bits. pxyarray is eight words: source corners, then destination corners. */
void vrt_cpyfm(WORD handle, WORD wr_mode, WORD pxyarray[], MFDB *src, MFDB *dst,
               WORD color_index[]);
void vr_trnfm(WORD handle, MFDB *src, MFDB *dst);
void v_get_pixel(WORD handle, WORD x, WORD y, WORD *pel, WORD *index);

/* Input (the mouse form and its visibility) */
void vsc_form(WORD handle, WORD cur_form[]);
void v_show_c(WORD handle, WORD reset);
/* Hides nest: after two calls the mouse form returns only on the second v_show_c, unless that call
   passes reset 0, which shows it at once. */
void v_hide_c(WORD handle);
void vq_mouse(WORD handle, WORD *status, WORD *px, WORD *py);

/* Inquiry */
void vq_extnd(WORD handle, WORD owflag, WORD work_out[]);
WORD vq_color(WORD handle, WORD color_index, WORD set_flag, WORD rgb[]);
void vqt_attributes(WORD handle, WORD attrib[]);
/* extent receives eight words, the four corners of the box around the string. */
void vqt_extent(WORD handle, const char *string, WORD extent[]);
WORD vqt_width(WORD handle, WORD character, WORD *cell_width, WORD *left_delta,
               WORD *right_delta);

/* Escapes */
void v_bit_image(WORD handle, const char *filename, WORD aspect, WORD x_scale, WORD y_scale,
                 WORD h_align, WORD v_align, WORD xyarray[]);
void v_write_meta(WORD handle, WORD num_intin, WORD intin[], WORD num_ptsin, WORD ptsin[]);
void vm_pagesize(WORD handle, WORD pgwidth, WORD pgheight);
void vm_coords(WORD handle, WORD llx, WORD lly, WORD urx, WORD ury);
void vm_filename(WORD handle, const char *filename);

#ifdef __cplusplus
}
#endif

#endif

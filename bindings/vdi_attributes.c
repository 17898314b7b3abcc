/* VDI bindings: attribute calls. */
#include "parameter_block.h"

/* A call with one integer in whose result is intout[0]. */
static WORD int_call(WORD opcode, WORD handle, WORD value) {
  VDI_CALL call;
  vdi_call_begin(&call, opcode, 0, 1, 0, handle);
  call.intin[0] = value;
  /* The requested value is the fallback result: the caller gets it back when the VDI leaves
     intout[0] alone. */
  call.intout[0] = value;
  vdi_call_run(&call);
  return call.intout[0];
}

/* These setters differ only in their opcode: vsl_color with index 3 sends opcode 17 and intin[0] =
   3, and returns 3 unless the VDI writes another value. */
WORD vswr_mode(WORD handle, WORD mode) { return int_call(32, handle, mode); }
WORD vsl_type(WORD handle, WORD style) { return int_call(15, handle, style); }
void vsl_udsty(WORD handle, WORD pattern) { int_call(113, handle, pattern); }
WORD vsl_color(WORD handle, WORD color_index) { return int_call(17, handle, color_index); }
WORD vsm_type(WORD handle, WORD symbol) { return int_call(18, handle, symbol); }
WORD vsm_color(WORD handle, WORD color_index) { return int_call(20, handle, color_index); }
WORD vst_rotation(WORD handle, WORD angle) { return int_call(13, handle, angle); }
WORD vst_font(WORD handle, WORD font) { return int_call(21, handle, font); }
WORD vst_color(WORD handle, WORD color_index) { return int_call(22, handle, color_index); }
WORD vst_effects(WORD handle, WORD effect) { return int_call(106, handle, effect); }
WORD vsf_interior(WORD handle, WORD style) { return int_call(23, handle, style); }
WORD vsf_style(WORD handle, WORD style_index) { return int_call(24, handle, style_index); }
WORD vsf_color(WORD handle, WORD color_index) { return int_call(25, handle, color_index); }
WORD vsf_perimeter(WORD handle, WORD per_vis) { return int_call(104, handle, per_vis); }

void vs_color(WORD handle, WORD index, WORD rgb_in[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 14, 0, 4, 0, handle);
  call.intin[0] = index;
  /* A null rgb_in counts as three zeros. The index and these three words make up the four integers
     announced in the call. */
  for (i = 0; i < 3; ++i) call.intin[1 + i] = rgb_in ? rgb_in[i] : 0;
  vdi_call_run(&call);
}

WORD vsl_width(WORD handle, WORD width) {
  VDI_CALL call;
  vdi_call_begin(&call, 16, 1, 0, 0, handle);
  /* The width travels as the x of a single point, and the result is read from the same place in
     ptsout. */
  call.ptsin[0] = width;
  call.ptsin[1] = 0;
  call.ptsout[0] = width;
  vdi_call_run(&call);
  return call.ptsout[0];
}

void vsl_ends(WORD handle, WORD beg_style, WORD end_style) {
  VDI_CALL call;
  vdi_call_begin(&call, 108, 0, 2, 0, handle);
  call.intin[0] = beg_style;
  call.intin[1] = end_style;
  vdi_call_run(&call);
}

WORD vsm_height(WORD handle, WORD height) {
  VDI_CALL call;
  vdi_call_begin(&call, 19, 1, 0, 0, handle);
  call.ptsin[0] = 0;
  /* A height is the y of its point, so here the second word carries both the value and the result,
     unlike in vsl_width. */
  call.ptsin[1] = height;
  call.ptsout[1] = height;
  vdi_call_run(&call);
  return call.ptsout[1];
}

static void give_sizes(const VDI_CALL *call, WORD *char_width, WORD *char_height,
                       WORD *cell_width, WORD *cell_height) {
  /* The first output point holds the character size, the second the cell size. A caller passes
     null for a size it does not want. */
  if (char_width) *char_width = call->ptsout[0];
  if (char_height) *char_height = call->ptsout[1];
  if (cell_width) *cell_width = call->ptsout[2];
  if (cell_height) *cell_height = call->ptsout[3];
}

void vst_em(WORD handle, WORD em) {
  VDI_CALL call;
  vdi_call_begin(&call, 300, 1, 0, 0, handle);
  call.ptsin[0] = 0;
  call.ptsin[1] = em;
  vdi_call_run(&call);
}

void vst_height(WORD handle, WORD height, WORD *char_width, WORD *char_height, WORD *cell_width,
                WORD *cell_height) {
  VDI_CALL call;
  vdi_call_begin(&call, 12, 1, 0, 0, handle);
  call.ptsin[0] = 0;
  call.ptsin[1] = height;
  /* Sizes that the VDI does not fill in reach the caller as 0 instead of leftover stack contents. */
  call.ptsout[0] = call.ptsout[1] = call.ptsout[2] = call.ptsout[3] = 0;
  vdi_call_run(&call);
  give_sizes(&call, char_width, char_height, cell_width, cell_height);
}

WORD vst_point(WORD handle, WORD point, WORD *char_width, WORD *char_height, WORD *cell_width,
               WORD *cell_height) {
  VDI_CALL call;
  vdi_call_begin(&call, 107, 0, 1, 0, handle);
  /* The point size goes in as an integer, not as a coordinate, so its result comes back in intout
     while the four sizes still come in ptsout. */
  call.intin[0] = point;
  call.intout[0] = point;
  call.ptsout[0] = call.ptsout[1] = call.ptsout[2] = call.ptsout[3] = 0;
  vdi_call_run(&call);
  give_sizes(&call, char_width, char_height, cell_width, cell_height);
  return call.intout[0];
}

void vst_alignment(WORD handle, WORD hor_in, WORD vert_in, WORD *hor_out, WORD *vert_out) {
  VDI_CALL call;
  vdi_call_begin(&call, 39, 0, 2, 0, handle);
  call.intin[0] = hor_in;
  call.intin[1] = vert_in;
  /* Both requested alignments are preset as results, so an output the VDI does not write repeats
     the request. */
  call.intout[0] = hor_in;
  call.intout[1] = vert_in;
  vdi_call_run(&call);
  if (hor_out) *hor_out = call.intout[0];
  if (vert_out) *vert_out = call.intout[1];
}

void vsf_udpat(WORD handle, WORD pfill_pat[], WORD planes) {
  VDI_CALL call;
  /* A pattern takes 16 words per plane: 2 planes announce 32 integers. */
  vdi_call_begin(&call, 112, 0, (WORD)(16 * planes), 0, handle);
  /* Leaving before the run loses nothing, as vdi_call_begin allocates no memory. */
  if (!pfill_pat || planes < 1) return;
  /* The caller's array takes the place of intin_words, whose 64 words would end at four planes. It
     must hold 16 * planes words. */
  call.intin = pfill_pat;
  vdi_call_run(&call);
}

/* VDI bindings: inquiries. */
#include <string.h>

#include "parameter_block.h"

/* Asks the VDI for device, colour and text data and copies the answers into the caller's arrays.
   Most functions preset the result words before vdi_call_run, so that unanswered ones have a known
   value; vq_extnd instead lets the call write directly into work_out, which needs 57 words. */
void vq_extnd(WORD handle, WORD owflag, WORD work_out[]) {
  VDI_CALL call;
  if (!work_out) return;
  vdi_call_begin(&call, 102, 0, 1, 0, handle);
  call.intin[0] = owflag;
  call.intout = work_out;
  call.ptsout = work_out + 45;
  vdi_call_run(&call);
}

WORD vq_color(WORD handle, WORD color_index, WORD set_flag, WORD rgb[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 26, 0, 2, 0, handle);
  call.intin[0] = color_index;
  call.intin[1] = set_flag;
  memset(call.intout_words, 0, sizeof call.intout_words);
  /* After the clearing, so that -1 comes back with zero rgb values when the call gives no answer. */
  call.intout[0] = -1;
  vdi_call_run(&call);
  if (rgb)
    for (i = 0; i < 3; ++i) rgb[i] = call.intout[1 + i];
  return call.intout[0];
}

void vqt_attributes(WORD handle, WORD attrib[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 38, 0, 0, 0, handle);
  memset(call.intout_words, 0, sizeof call.intout_words);
  memset(call.ptsout_words, 0, sizeof call.ptsout_words);
  vdi_call_run(&call);
  if (!attrib) return;
  for (i = 0; i < 6; ++i) attrib[i] = call.intout[i];
  /* The four ptsout words follow the six from intout, filling attrib[6] to attrib[9]; attrib needs
     ten words. */
  for (i = 0; i < 4; ++i) attrib[6 + i] = call.ptsout[i];
}

void vqt_extent(WORD handle, const char *string, WORD extent[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 116, 0, 0, 0, handle);
  memset(call.ptsout_words, 0, sizeof call.ptsout_words);
  vdi_call_text(&call, 0, string);
  vdi_call_run(&call);
  /* Eight words are four x,y corner points. */
  if (extent)
    for (i = 0; i < 8; ++i) extent[i] = call.ptsout[i];
}

WORD vqt_width(WORD handle, WORD character, WORD *cell_width, WORD *left_delta,
               WORD *right_delta) {
  VDI_CALL call;
  vdi_call_begin(&call, 117, 0, 1, 0, handle);
  call.intin[0] = character;
  memset(call.intout_words, 0, sizeof call.intout_words);
  memset(call.ptsout_words, 0, sizeof call.ptsout_words);
  call.intout[0] = -1;
  vdi_call_run(&call);
  /* Each value is the first word of its point, so words 0, 2 and 4 are read and the odd ones
     skipped. */
  if (cell_width) *cell_width = call.ptsout[0];
  if (left_delta) *left_delta = call.ptsout[2];
  if (right_delta) *right_delta = call.ptsout[4];
  return call.intout[0];
}

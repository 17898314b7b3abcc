/* VDI bindings: raster operations. */
#include "parameter_block.h"

/* Copies and transforms rasters and reads single pixels. copy_call only prepares the block shared
   by the two copy calls: four points and both memory form addresses in contrl. The caller must
   still fill intin, whose count it passed as integers, and run the call. */
static void copy_call(WORD opcode, WORD handle, WORD integers, WORD pxyarray[], MFDB *src,
                      MFDB *dst, VDI_CALL *call) {
  int i;
  vdi_call_begin(call, opcode, 4, integers, 0, handle);
  /* Eight words: the two source corners, then the two destination corners. */
  if (pxyarray)
    for (i = 0; i < 8; ++i) call->ptsin[i] = pxyarray[i];
  vdi_call_form(call, VDI_CONTRL_SOURCE_FORM, src);
  vdi_call_form(call, VDI_CONTRL_DESTINATION_FORM, dst);
}

void vro_cpyfm(WORD handle, WORD wr_mode, WORD pxyarray[], MFDB *src, MFDB *dst) {
  VDI_CALL call;
  copy_call(109, handle, 1, pxyarray, src, dst, &call);
  call.intin[0] = wr_mode;
  vdi_call_run(&call);
}

void vrt_cpyfm(WORD handle, WORD wr_mode, WORD pxyarray[], MFDB *src, MFDB *dst,
               WORD color_index[]) {
  VDI_CALL call;
  copy_call(121, handle, 3, pxyarray, src, dst, &call);
  call.intin[0] = wr_mode;
  /* Without a colour array the pair defaults to 1 for set bits and 0 for clear ones. */
  call.intin[1] = color_index ? color_index[0] : 1;
  call.intin[2] = color_index ? color_index[1] : 0;
  vdi_call_run(&call);
}

void vr_trnfm(WORD handle, MFDB *src, MFDB *dst) {
  VDI_CALL call;
  vdi_call_begin(&call, 110, 0, 0, 0, handle);
  vdi_call_form(&call, VDI_CONTRL_SOURCE_FORM, src);
  vdi_call_form(&call, VDI_CONTRL_DESTINATION_FORM, dst);
  vdi_call_run(&call);
}

void v_get_pixel(WORD handle, WORD x, WORD y, WORD *pel, WORD *index) {
  VDI_CALL call;
  vdi_call_begin(&call, 105, 1, 0, 0, handle);
  call.ptsin[0] = x;
  call.ptsin[1] = y;
  /* Both results are zeroed so that an unanswered call yields 0 for each. */
  call.intout[0] = call.intout[1] = 0;
  vdi_call_run(&call);
  if (pel) *pel = call.intout[0];
  if (index) *index = call.intout[1];
}

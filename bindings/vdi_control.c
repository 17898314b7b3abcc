/* VDI bindings: control calls. */
#include "parameter_block.h"

/* Opens, closes, clears and updates workstations, loads fonts and sets clipping, each through a
   VDI_CALL block on the stack. vdi_call_begin has to come first because it readies the block's
   counts and arrays; the inputs follow, then vdi_call_run, and results are read only after that. */
static void open_call(WORD opcode, WORD work_in[], WORD *handle, WORD work_out[]) {
  static const WORD kDefaults[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  WORD scratch_out[57];
  VDI_CALL call;
  int i;
  /* Opcode 100 takes the handle passed in as input, while opcode 1 starts from 0; both hand the
     new one back through contrl[6]. */
  vdi_call_begin(&call, opcode, 0, 11, 0, opcode == 100 && handle ? *handle : 0);
  for (i = 0; i < 11; ++i) call.intin[i] = work_in ? work_in[i] : kDefaults[i];
  if (!work_out) work_out = scratch_out;
  call.intout = work_out;
  /* Results land straight in the caller's array: 45 intout words, then 12 ptsout words, so it
     needs room for 57. */
  call.ptsout = work_out + 45;
  vdi_call_run(&call);
  if (handle) *handle = call.contrl[6];
}

void v_opnwk(WORD work_in[], WORD *handle, WORD work_out[]) {
  open_call(1, work_in, handle, work_out);
}

void v_opnvwk(WORD work_in[], WORD *handle, WORD work_out[]) {
  open_call(100, work_in, handle, work_out);
}

static void bare_call(WORD opcode, WORD handle) {
  VDI_CALL call;
  vdi_call_begin(&call, opcode, 0, 0, 0, handle);
  vdi_call_run(&call);
}

void v_clswk(WORD handle) { bare_call(2, handle); }
void v_clsvwk(WORD handle) { bare_call(101, handle); }
void v_clrwk(WORD handle) { bare_call(3, handle); }
void v_updwk(WORD handle) { bare_call(4, handle); }

WORD vst_load_fonts(WORD handle, WORD select) {
  VDI_CALL call;
  vdi_call_begin(&call, 119, 0, 1, 0, handle);
  call.intin[0] = select;
  /* Preset so that 0 is returned if the call stores no count. */
  call.intout[0] = 0;
  vdi_call_run(&call);
  return call.intout[0];
}

void vst_unload_fonts(WORD handle, WORD select) {
  VDI_CALL call;
  vdi_call_begin(&call, 120, 0, 1, 0, handle);
  call.intin[0] = select;
  vdi_call_run(&call);
}

void vs_clip(WORD handle, WORD clip_flag, WORD pxyarray[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 129, 2, 1, 0, handle);
  call.intin[0] = clip_flag;
  if (pxyarray)
    for (i = 0; i < 4; ++i) call.ptsin[i] = pxyarray[i];
  vdi_call_run(&call);
}

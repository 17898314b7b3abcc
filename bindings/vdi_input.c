/* VDI bindings: the mouse pointer. */
#include "parameter_block.h"

/* Sets, shows, hides and queries the mouse pointer. The form is passed in place, so cur_form must
   hold 37 words, and a null one makes no call. */
void vsc_form(WORD handle, WORD cur_form[]) {
  VDI_CALL call;
  if (!cur_form) return;
  vdi_call_begin(&call, 111, 0, 37, 0, handle);
  call.intin = cur_form;
  vdi_call_run(&call);
}

void v_show_c(WORD handle, WORD reset) {
  VDI_CALL call;
  vdi_call_begin(&call, 122, 0, 1, 0, handle);
  call.intin[0] = reset;
  vdi_call_run(&call);
}

void v_hide_c(WORD handle) {
  VDI_CALL call;
  vdi_call_begin(&call, 123, 0, 0, 0, handle);
  vdi_call_run(&call);
}

void vq_mouse(WORD handle, WORD *status, WORD *px, WORD *py) {
  VDI_CALL call;
  vdi_call_begin(&call, 124, 0, 0, 0, handle);
  /* Zeroed first, so a call that stores nothing reports no buttons at 0,0. */
  call.intout[0] = 0;
  call.ptsout[0] = call.ptsout[1] = 0;
  vdi_call_run(&call);
  if (status) *status = call.intout[0];
  if (px) *px = call.ptsout[0];
  if (py) *py = call.ptsout[1];
}

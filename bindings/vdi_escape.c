/* VDI bindings: escapes (bit images and the metafile escapes). */
#include "parameter_block.h"

/* Issues the calls of opcode 5, where a second number picks the escape. Escapes without arguments
   share escape_call, and the others fill intin or ptsin themselves between vdi_call_begin and
   vdi_call_run. Number 99 carries metafile records, whose first intin word tells the kind of
   record. */
void v_bit_image(WORD handle, const char *filename, WORD aspect, WORD x_scale, WORD y_scale,
                 WORD h_align, WORD v_align, WORD xyarray[]) {
  VDI_CALL call;
  int i;
  vdi_call_begin(&call, 5, 2, 5, 23, handle);
  call.intin[0] = aspect;
  call.intin[1] = x_scale;
  call.intin[2] = y_scale;
  call.intin[3] = h_align;
  call.intin[4] = v_align;
  if (xyarray)
    for (i = 0; i < 4; ++i) call.ptsin[i] = xyarray[i];
  /* The name starts at intin[5], right behind the five words set above; a smaller offset would
     overwrite them. */
  vdi_call_text(&call, 5, filename);
  vdi_call_run(&call);
}

void v_write_meta(WORD handle, WORD num_intin, WORD intin[], WORD num_ptsin, WORD ptsin[]) {
  VDI_CALL call;
  vdi_call_begin(&call, 5, num_ptsin, num_intin, 99, handle);
  /* The caller's arrays are used in place, not copied, so they must hold num_intin words and
     num_ptsin points of two words each. A null array gets its count cleared, so that the call does
     not announce data that isn't there. */
  if (intin) call.intin = intin;
  else call.contrl[3] = 0;
  if (ptsin) call.ptsin = ptsin;
  else call.contrl[1] = 0;
  vdi_call_run(&call);
}

void vm_pagesize(WORD handle, WORD pgwidth, WORD pgheight) {
  VDI_CALL call;
  vdi_call_begin(&call, 5, 0, 3, 99, handle);
  /* The 0 marks this record as the page size; vm_coords sends 1 in the same place. */
  call.intin[0] = 0;
  call.intin[1] = pgwidth;
  call.intin[2] = pgheight;
  vdi_call_run(&call);
}

void vm_coords(WORD handle, WORD llx, WORD lly, WORD urx, WORD ury) {
  VDI_CALL call;
  vdi_call_begin(&call, 5, 0, 5, 99, handle);
  call.intin[0] = 1;
  call.intin[1] = llx;
  call.intin[2] = lly;
  call.intin[3] = urx;
  call.intin[4] = ury;
  vdi_call_run(&call);
}

void vm_filename(WORD handle, const char *filename) {
  VDI_CALL call;
  vdi_call_begin(&call, 5, 0, 0, 100, handle);
  /* No fixed words precede the name here, hence offset 0. */
  vdi_call_text(&call, 0, filename);
  vdi_call_run(&call);
}

/* The escapes of output devices; the screen has nothing to do for them,
 * a metafile records them. Declared for generated code in easel.h. */
void v_exit_cur(WORD handle);
void v_enter_cur(WORD handle);
void v_form_adv(WORD handle);
void v_output_window(WORD handle, WORD xyarray[]);
void v_clear_disp_list(WORD handle);

static void escape_call(WORD sub, WORD handle) {
  VDI_CALL call;
  vdi_call_begin(&call, 5, 0, 0, sub, handle);
  vdi_call_run(&call);
}

void v_exit_cur(WORD handle) { escape_call(2, handle); }
void v_enter_cur(WORD handle) { escape_call(3, handle); }
void v_form_adv(WORD handle) { escape_call(20, handle); }
void v_clear_disp_list(WORD handle) { escape_call(22, handle); }

void v_output_window(WORD handle, WORD xyarray[]) {
  VDI_CALL call;
  int i;
  /* Without corners: the whole page. */
  vdi_call_begin(&call, 5, xyarray ? 2 : 0, 0, 21, handle);
  /* Two points make four words, matching the count of 2 given above. */
  if (xyarray)
    for (i = 0; i < 4; ++i) call.ptsin[i] = xyarray[i];
  vdi_call_run(&call);
}

/* A GEM program around one generated drawing procedure, DRAW_PROCEDURE:
 * it opens a virtual workstation on the screen, clears it, draws the
 * picture into the whole screen, waits for a key and ends. */
#include "aes.h"
#include "gemtypes.h"
#include "startup.h"
#include "vdi.h"

void DRAW_PROCEDURE(WORD vdi_handle, GRECT *area, BOOLEAN is_metafile, WORD out[]);

WORD gem_main(void) {
  WORD work_in[11], work_out[57], handle, scratch, i;
  GRECT area;
  appl_init();
  for (i = 1; i < 10; ++i) work_in[i] = 1;
  work_in[10] = 2;
  work_in[0] = 1;
  handle = graf_handle(&scratch, &scratch, &scratch, &scratch);
  v_opnvwk(work_in, &handle, work_out);
  area.g_x = 0;
  area.g_y = 0;
  area.g_w = work_out[0];
  area.g_h = work_out[1];
  graf_mouse(256, 0);
  v_clrwk(handle);
  DRAW_PROCEDURE(handle, &area, FALSE, work_out);
  graf_mouse(257, 0);
  evnt_keybd();
  v_clsvwk(handle);
  appl_exit();
  return 0;
}

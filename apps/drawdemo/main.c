/* drawdemo: a GEM program around one drawing procedure written by the
 * translator. It opens a virtual workstation on the screen, clears it,
 * draws the picture over the whole screen, waits for a key and ends.
 *
 * The same main routine runs the generated procedure of every shared
 * sample in the tests that hold the compiled code against mfplay. */
#include "aes.h"
#include "gemtypes.h"
#include "startup.h"
#include "vdi.h"

void draw_picture(WORD vdi_handle, GRECT *area, BOOLEAN is_metafile, WORD out[]);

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
  draw_picture(handle, &area, FALSE, work_out);
  graf_mouse(257, 0);
  evnt_keybd();
  v_clsvwk(handle);
  appl_exit();
  return 0;
}

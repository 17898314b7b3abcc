/* A generated drawing procedure run into a metafile: the other half of the
 * round trip that starts with translating a metafile.
 *
 *   roundtrip_NAME OUTPUT.GEM X Y W H
 *
 * opens a metafile workstation writing OUTPUT.GEM, writes a first record of
 * its own (v_clrwk, as a drawing program starts a page: the translators
 * pass over a metafile's first record), calls draw_picture with the area
 * X, Y, W, H (the picture's extents, so that the procedure's mapping is the
 * identity) and is_metafile TRUE, prints the area as the procedure left it
 * and closes the workstation. */
#include <stdio.h>
#include <stdlib.h>

#include "gemtypes.h"
#include "startup.h"
#include "vdi.h"

void draw_picture(WORD vdi_handle, GRECT *area, BOOLEAN is_metafile, WORD out[]);

WORD gem_main(void) {
  WORD work_in[11], work_out[57], handle = 0, i;
  GRECT area;
  char **argv = gem_argv();
  if (gem_argc() != 6) {
    fputs("usage: roundtrip OUTPUT.GEM X Y W H\n", stderr);
    return 1;
  }
  work_in[0] = 31; /* the metafile device */
  for (i = 1; i < 10; ++i) work_in[i] = 1;
  work_in[10] = 2;
  v_opnwk(work_in, &handle, work_out);
  if (handle <= 0) {
    fputs("roundtrip: the metafile workstation did not open\n", stderr);
    return 1;
  }
  vm_filename(handle, argv[1]);
  v_clrwk(handle);
  area.g_x = (WORD)atoi(argv[2]);
  area.g_y = (WORD)atoi(argv[3]);
  area.g_w = (WORD)atoi(argv[4]);
  area.g_h = (WORD)atoi(argv[5]);
  draw_picture(handle, &area, TRUE, work_out);
  printf("area %d %d %d %d\n", area.g_x, area.g_y, area.g_w, area.g_h);
  v_clswk(handle);
  return 0;
}

/* The start-up of every GEM program. It defines main(): it starts the
 * runtime from the GEM_* settings (or prints GEM's console messages and ends
 * with status 0 when GEM cannot start), runs the program's gem_main, shuts
 * the runtime down and ends the process with status 0. */
#ifndef GEMKIT_STARTUP_H
#define GEMKIT_STARTUP_H

#include "gemtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The program's own main routine; its result is not the process status. */
WORD gem_main(void);

/* The command line the program was started with (shel_read gives it). */
int gem_argc(void);
char **gem_argv(void);

/* The title of the program's window from now on: the program's name at
 * start, then what the program says it shows ("GRAVOLIN - EASEL.GEM"). A
 * headless run keeps it for whoever asks. */
void gem_set_title(const char *title);

#ifdef __cplusplus
}
#endif

#endif

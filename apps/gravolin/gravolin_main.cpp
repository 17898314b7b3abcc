// GRAVOLIN [METAFILE]: the desktop translator.
#include "apps/gravolin/gravolin.h"
#include "startup.h"

extern "C" WORD gem_main(void) { return main_sequence(); }

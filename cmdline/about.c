/*
 * Prints help or version text; both end in a shared stdout check giving the status.
 */
#include "cmdline/about.h"

#include <stdio.h>

static int finish(void) {
  /* Buffered text may fail only at the flush, so flush before testing. */
  return fflush(stdout) == 0 && !ferror(stdout) ? 0 : 1;
}

int gemkit_print_help(void) {
  fputs(gemkit_help_text, stdout);
  return finish();
}

int gemkit_print_version(const char *program_name) {
  printf("%s (gemkit) %s\n", program_name, GEMKIT_VERSION);
  return finish();
}

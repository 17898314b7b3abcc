/* --help and --version of the toolkit's programs. The help text is the
 * program's manual page source made plain at build time (gemkit_manual in
 * cmake/manual_page.cmake links it in as gemkit_help_text). C and C++. */
#ifndef GEMKIT_ABOUT_H
#define GEMKIT_ABOUT_H

#ifdef __cplusplus
extern "C" {
#endif

extern const char gemkit_usage_text[]; /* "Usage: NAME ..." lines */
extern const char gemkit_help_text[];

/* Print the help, or "NAME (gemkit) VERSION", on standard output. Give the
 * exit status: 0, or 1 when standard output could not be written. */
int gemkit_print_help(void);
int gemkit_print_version(const char *program_name);

#ifdef __cplusplus
}
#endif

#endif

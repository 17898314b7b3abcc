/* The 16-bit signed word of GEM and of the metafile format. C and C++. */
#ifndef GEMKIT_DOS_WORD_H
#define GEMKIT_DOS_WORD_H
#include <stdint.h>
typedef int16_t WORD;
#endif

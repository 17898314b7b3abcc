/* The 16-bit signed word of GEM and of the metafile format: GEM's own WORD,
 * from its published basic types, so that the DOS services, the formats and
 * the GEM programs pass one type. C and C++. */
#ifndef GEMKIT_DOS_WORD_H
#define GEMKIT_DOS_WORD_H
#include "gemtypes.h"
#endif

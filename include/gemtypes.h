/* The basic types of GEM programs, shared by the bindings and by generated
 * drawing code. C and C++. */
#ifndef GEMKIT_GEMTYPES_H
#define GEMKIT_GEMTYPES_H

#include <stdint.h>

typedef int16_t WORD;
typedef uint16_t UWORD;
typedef int32_t LONG;
typedef WORD BOOLEAN;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

typedef struct grect {
  WORD g_x;
  WORD g_y;
  WORD g_w;
  WORD g_h;
} GRECT;

/* The address of a data object in the form the AES takes addresses. On the
 * host that is simply a pointer. */
#define ADDR(x) ((void *)(x))

#endif

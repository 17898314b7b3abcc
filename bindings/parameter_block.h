/* Shared by the VDI bindings: the parameter block of one call and the way
 * into the VDI. Not a published header. */
#ifndef GEMKIT_PARAMETER_BLOCK_H
#define GEMKIT_PARAMETER_BLOCK_H

#include "vdi.h"

#ifdef __cplusplus
extern "C" {
#endif

/* contrl carries room for the two memory form addresses of raster copies. */
#define VDI_CONTRL_WORDS 15
#define VDI_CONTRL_SOURCE_FORM 7
#define VDI_CONTRL_DESTINATION_FORM 11

typedef struct vdi_call {
  WORD contrl[VDI_CONTRL_WORDS];
  WORD *intin;
  WORD *ptsin;
  WORD *intout;
  WORD *ptsout;
  WORD intin_words[64];
  WORD ptsin_words[16];
  WORD intout_words[64];
  WORD ptsout_words[16];
  WORD *text_words; /* a long text's words, when they did not fit intin_words */
} VDI_CALL;

/* Starts a call: opcode, point count, integer count, sub-opcode, handle;
 * the arrays point at the call's own buffers. */
void vdi_call_begin(VDI_CALL *call, WORD opcode, WORD points, WORD integers, WORD sub,
                    WORD handle);
/* Puts a text into intin from word `at` on, one character per word, and
 * sets the integer count to at + its length. */
void vdi_call_text(VDI_CALL *call, int at, const char *text);
/* Stores a memory form address in contrl (source or destination place). */
void vdi_call_form(VDI_CALL *call, int place, const MFDB *form);
/* Hands the call to the VDI and releases a long text's words. */
void vdi_call_run(VDI_CALL *call);

/* The VDI itself (C++ side). */
void gemkit_vdi_dispatch(WORD *contrl, WORD *intin, WORD *ptsin, WORD *intout, WORD *ptsout);

#ifdef __cplusplus
}
#endif

#endif

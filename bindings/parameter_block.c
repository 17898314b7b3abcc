/* The parameter block of one VDI call. */
#include "parameter_block.h"

#include <stdlib.h>
#include <string.h>

void vdi_call_begin(VDI_CALL *call, WORD opcode, WORD points, WORD integers, WORD sub,
                    WORD handle) {
  memset(call->contrl, 0, sizeof call->contrl);
  call->contrl[0] = opcode;
  call->contrl[1] = points;
  call->contrl[3] = integers;
  call->contrl[5] = sub;
  call->contrl[6] = handle;
  memset(call->intin_words, 0, sizeof call->intin_words);
  memset(call->ptsin_words, 0, sizeof call->ptsin_words);
  call->intin = call->intin_words;
  call->ptsin = call->ptsin_words;
  /* The output arrays are not cleared, so a binding that reads a result back fills that word
     before the run. */
  call->intout = call->intout_words;
  call->ptsout = call->ptsout_words;
  call->text_words = NULL;
}

void vdi_call_text(VDI_CALL *call, int at, const char *text) {
  size_t length = text ? strlen(text) : 0;
  size_t words = (size_t)at + length;
  size_t i;
  /* The integer count is one word: longer texts are cut there. */
  if (words > 32767) {
    words = 32767;
    length = words - (size_t)at;
  }
  /* With at 0, 64 characters stay in intin_words and 65 move to the heap. */
  if (words > sizeof call->intin_words / sizeof call->intin_words[0]) {
    call->text_words = (WORD *)calloc(words, sizeof(WORD));
    if (!call->text_words) {
      /* Without memory the text is dropped whole, and the call goes out with just the words before
         it. */
      length = 0;
      words = (size_t)at;
    } else {
      /* Words already set before the text have to move along with it. */
      memcpy(call->text_words, call->intin, (size_t)at * sizeof(WORD));
      call->intin = call->text_words;
    }
  }
  /* Going through unsigned char keeps codes above 127 from becoming negative words. */
  for (i = 0; i < length; ++i) call->intin[at + i] = (WORD)(unsigned char)text[i];
  call->contrl[3] = (WORD)words;
}

void vdi_call_form(VDI_CALL *call, int place, const MFDB *form) {
  /* Only the address is stored, spread over several words, so the form must outlive the run. */
  memcpy(&call->contrl[place], &form, sizeof form);
}

void vdi_call_run(VDI_CALL *call) {
  gemkit_vdi_dispatch(call->contrl, call->intin, call->ptsin, call->intout, call->ptsout);
  free(call->text_words);
  call->text_words = NULL;
  call->intin = call->intin_words;
}

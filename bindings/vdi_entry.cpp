// The way from the C bindings into the VDI.
#include "bindings/vdi_call.h"
#include "runtime/vdi/dispatch.h"

extern "C" void gemkit_vdi_dispatch(WORD* contrl, WORD* intin, WORD* ptsin, WORD* intout,
                                    WORD* ptsout) {
  gemrt::vdi_dispatch(gemrt::VdiParams{contrl, intin, ptsin, intout, ptsout});
}

// The way from the C bindings into the VDI.
#include "bindings/parameter_block.h"
#include "runtime/vdi/dispatch.h"

// The bindings fill contrl as the VDI reads it: its length and the places of
// the two memory form addresses of a raster copy.
static_assert(VDI_CONTRL_WORDS == gemrt::kContrlWords);
static_assert(VDI_CONTRL_SOURCE_FORM == gemrt::kContrlSourceForm);
static_assert(VDI_CONTRL_DESTINATION_FORM == gemrt::kContrlDestinationForm);
// Each address takes four words, up to the next place or the end.
static_assert(sizeof(void*) <= 4 * sizeof(WORD));
static_assert(VDI_CONTRL_DESTINATION_FORM - VDI_CONTRL_SOURCE_FORM == 4 &&
              VDI_CONTRL_WORDS - VDI_CONTRL_DESTINATION_FORM == 4);

extern "C" void gemkit_vdi_dispatch(WORD* contrl, WORD* intin, WORD* ptsin, WORD* intout,
                                    WORD* ptsout) {
  gemrt::vdi_dispatch(gemrt::VdiParams{contrl, intin, ptsin, intout, ptsout});
}

// The VDI entry: one call through the GEM parameter arrays, as the published
// bindings make it. contrl[0] opcode, [1] point count in, [3] integer count
// in, [5] sub-opcode, [6] workstation handle; the VDI sets [2] point count
// out and [4] integer count out (and [6] for the open calls).
#pragma once
#include "common/word.h"

namespace gemrt {

struct VdiParams {
  WORD* contrl;
  WORD* intin;
  WORD* ptsin;
  WORD* intout;
  WORD* ptsout;
};

void vdi_dispatch(const VdiParams& pb);

// The handle of the screen's physical workstation (graf_handle gives it).
WORD vdi_physical_handle();

}  // namespace gemrt

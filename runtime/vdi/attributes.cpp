// The writing mode, shared by every output family.
#include "runtime/vdi/calls.h"

namespace gemrt {

void vdi_swr_mode(Workstation& ws, const VdiParams& pb) {
  int mode = pb.intin[0];
  ws.write_mode = (mode >= 1 && mode <= 4) ? mode : 1;
  pb.intout[0] = static_cast<WORD>(ws.write_mode);
  pb.contrl[4] = 1;
}

}  // namespace gemrt

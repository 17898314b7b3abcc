// Applications: registering with the AES and leaving it.
#include "aes.h"
#include "runtime/aes/aes_state.h"

WORD global[15];

extern "C" WORD appl_init(void) {
  WORD handle = gemrt::aes::vdi_handle();
  if (!handle) return -1;
  global[0] = 0x0300;  // AES version
  global[1] = 1;       // one application at a time
  global[2] = 0;       // the application id
  gemrt::aes::draw_desktop(GRECT{0, 0, WORD(gemrt::aes::metrics().screen_w),
                                 WORD(gemrt::aes::metrics().screen_h)});
  graf_mouse(ARROW, nullptr);
  return 0;
}

extern "C" WORD appl_exit(void) {
  gemrt::aes::close_workstation();
  return 1;
}

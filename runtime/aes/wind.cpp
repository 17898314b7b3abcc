// Windows: only what programs without windows ask for, the desktop's work
// area and the screen update lock.
#include "aes.h"
#include "runtime/aes/aes_state.h"

namespace {
int g_update_depth = 0;
int g_mouse_control_depth = 0;
}  // namespace

extern "C" WORD wind_get(WORD handle, WORD field, WORD* x, WORD* y, WORD* w, WORD* h) {
  if (handle != 0 || (field != WF_WORKXYWH && field != WF_CURRXYWH)) return 0;
  GRECT area = gemrt::aes::desktop_area();
  if (field == WF_CURRXYWH)  // the desktop window is the whole screen
    area = GRECT{0, 0, WORD(gemrt::aes::metrics().screen_w), WORD(gemrt::aes::metrics().screen_h)};
  if (x) *x = area.g_x;
  if (y) *y = area.g_y;
  if (w) *w = area.g_w;
  if (h) *h = area.g_h;
  return 1;
}

// One program owns the screen, so the lock only counts.
extern "C" WORD wind_update(WORD flag) {
  switch (flag) {
    case BEG_UPDATE: ++g_update_depth; return 1;
    case END_UPDATE: if (g_update_depth > 0) --g_update_depth; return 1;
    case BEG_MCTRL: ++g_mouse_control_depth; return 1;
    case END_MCTRL: if (g_mouse_control_depth > 0) --g_mouse_control_depth; return 1;
    default: return 0;
  }
}

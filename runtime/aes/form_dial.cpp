// form_dial: reserving the screen under a dialog and giving it back.
#include "aes.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/trace.h"

namespace {

// Programs often pass the dialog's bare rectangle; the outline drawn around
// a dialog's root lies 3 pixels outside it.
constexpr int kOutlineRoom = 3;

}  // namespace

extern "C" WORD form_dial(WORD flag, WORD /*lx*/, WORD /*ly*/, WORD /*lw*/, WORD /*lh*/, WORD bx,
                          WORD by, WORD bw, WORD bh) {
  GRECT area = gemrt::aes::rect_grow(GRECT{bx, by, bw, bh}, kOutlineRoom);
  gemrt::aes::trace_form_dial(flag, GRECT{bx, by, bw, bh});
  switch (flag) {
    case FMD_START:
      gemrt::aes::save_area(area);
      return 1;
    case FMD_GROW:
    case FMD_SHRINK:
      return 1;  // the growing and shrinking boxes are not drawn
    case FMD_FINISH:
      gemrt::aes::forget_dialog_on_screen();
      // Without a saved area the desktop is drawn there again, as GEM's
      // redraw would leave it.
      if (!gemrt::aes::restore_area(area)) gemrt::aes::draw_desktop(area);
      return 1;
    default:
      return 0;
  }
}

// The mouse pointer's form and visibility, and the mouse state.
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"

namespace gemrt {

void vdi_sc_form(Workstation&, const VdiParams& pb) {
  if (!screen_ready()) return;
  MouseForm form;
  form.hot_x = pb.intin[0] & 15;
  form.hot_y = pb.intin[1] & 15;
  form.planes = pb.intin[2] > 0 ? pb.intin[2] : 1;
  form.background = pb.intin[3];
  form.foreground = pb.intin[4];
  for (int i = 0; i < 16; ++i) {
    form.mask[i] = static_cast<uint16_t>(pb.intin[5 + i]);
    form.data[i] = static_cast<uint16_t>(pb.intin[21 + i]);
  }
  screen().set_mouse_form(form);
}

void vdi_show_cursor(Workstation&, const VdiParams& pb) {
  // A reset flag of 0 shows the pointer whatever the hide count.
  if (screen_ready()) screen().show_mouse(pb.intin[0] == 0);
}

void vdi_hide_cursor(Workstation&, const VdiParams&) {
  if (screen_ready()) screen().hide_mouse();
}

void vdi_q_mouse(Workstation&, const VdiParams& pb) {
  MouseState m = screen_ready() ? input_mouse() : MouseState{};
  pb.intout[0] = static_cast<WORD>(m.buttons);
  pb.ptsout[0] = static_cast<WORD>(m.x);
  pb.ptsout[1] = static_cast<WORD>(m.y);
  pb.contrl[4] = 1;
  pb.contrl[2] = 1;
}

}  // namespace gemrt

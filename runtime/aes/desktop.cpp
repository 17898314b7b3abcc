// The plain desktop the AES shows when no desktop program has drawn one.
#include "runtime/aes/aes_state.h"
#include "vdi.h"

namespace gemrt::aes {
namespace {

void fill_rect(WORD handle, int x0, int y0, int x1, int y1) {
  WORD pxy[4] = {WORD(x0), WORD(y0), WORD(x1), WORD(y1)};
  vr_recfl(handle, pxy);
}

}  // namespace

void draw_desktop(const GRECT& area) {
  WORD h = vdi_handle();
  if (!h) return;
  const Metrics& m = metrics();
  set_clip(&area);
  vsf_perimeter(h, 0);
  vswr_mode(h, 1);
  // The menu bar: white, closed by a black line.
  vsf_interior(h, 1);
  vsf_color(h, 0);
  fill_rect(h, 0, 0, m.screen_w - 1, m.box_h - 2);
  vsf_color(h, 1);
  fill_rect(h, 0, m.box_h - 1, m.screen_w - 1, m.box_h - 1);
  // The background: a 50 % dither of colour 13 (dark yellow on the PC's
  // VGA colours) over light grey, as the GEM desktop shows it.
  vsf_color(h, 8);
  fill_rect(h, 0, m.box_h, m.screen_w - 1, m.screen_h - 1);
  vswr_mode(h, 2);
  vsf_interior(h, 2);
  vsf_style(h, 4);
  vsf_color(h, 13);
  fill_rect(h, 0, m.box_h, m.screen_w - 1, m.screen_h - 1);
  vswr_mode(h, 1);
  set_clip(nullptr);
}

}  // namespace gemrt::aes

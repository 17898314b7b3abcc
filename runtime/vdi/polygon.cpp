// The fill attributes: interiors, styles, colours, the perimeter and the
// user pattern.
#include <algorithm>

#include "runtime/screen/screen.h"
#include "runtime/vdi/calls.h"

namespace gemrt {

void vdi_sf_interior(Workstation& ws, const VdiParams& pb) {
  int interior = pb.intin[0];
  ws.fill_interior = (interior >= 0 && interior <= 4) ? interior : 0;
  pb.intout[0] = static_cast<WORD>(ws.fill_interior);
  pb.contrl[4] = 1;
}

int vdi_fill_style_index(int interior, int style) {
  // The limit depends on the interior: style 13 falls back to 1 for interior 3 but stands for the
  // others.
  int limit = interior == 3 ? 12 : 24;
  return (style >= 1 && style <= limit) ? style : 1;
}

void vdi_sf_style(Workstation& ws, const VdiParams& pb) {
  // Checked against the interior in force now, so a caller should set the interior before the
  // style.
  ws.fill_style = vdi_fill_style_index(ws.fill_interior, pb.intin[0]);
  pb.intout[0] = static_cast<WORD>(ws.fill_style);
  pb.contrl[4] = 1;
}

void vdi_sf_color(Workstation& ws, const VdiParams& pb) {
  ws.fill_color = vdi_colour_index(ws, pb.intin[0]);
  pb.intout[0] = static_cast<WORD>(ws.fill_color);
  pb.contrl[4] = 1;
}

void vdi_sf_perimeter(Workstation& ws, const VdiParams& pb) {
  ws.fill_perimeter = pb.intin[0] != 0;
  pb.intout[0] = ws.fill_perimeter ? 1 : 0;
  pb.contrl[4] = 1;
}

void vdi_sf_udpat(Workstation& ws, const VdiParams& pb) {
  int count = pb.contrl[3];
  // Sixteen words make one plane; any other count is refused whole and the previous pattern stays.
  if (count < 16 || count % 16 != 0) return;
  for (int i = 0; i < 16; ++i) ws.fill_user_pattern[i] = static_cast<uint16_t>(pb.intin[i]);
  // Several planes give the pixel values themselves; planes the screen does
  // not have are left out, and the first plane stands for the shape in the
  // modes other than replace.
  ws.fill_user_planes = count / 16;
  // With one plane the tile keeps its old contents, which fill_target does not use in that case.
  if (ws.fill_user_planes == 1) return;
  int planes = std::min(ws.fill_user_planes, screen_ready() ? screen().planes() : 4);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      // Bit 15 of a row is its leftmost pixel, and plane p supplies bit p of the value: a pixel
      // set in planes 0 and 2 becomes 5.
      uint8_t v = 0;
      for (int p = 0; p < planes; ++p)
        if ((static_cast<uint16_t>(pb.intin[16 * p + y]) >> (15 - x)) & 1) v |= static_cast<uint8_t>(1 << p);
      ws.fill_user_tile[y][x] = v;
    }
}

void vdi_qf_attributes(Workstation& ws, const VdiParams& pb) {
  pb.intout[0] = static_cast<WORD>(ws.fill_interior);
  pb.intout[1] = static_cast<WORD>(ws.fill_color);
  pb.intout[2] = static_cast<WORD>(ws.fill_style);
  pb.intout[3] = static_cast<WORD>(ws.write_mode);
  pb.intout[4] = ws.fill_perimeter ? 1 : 0;
  pb.contrl[4] = 5;
}

}  // namespace gemrt

// The screen's colour table: vs_color sets the palette entry of an index
// (components in tenths of a percent), vq_color reads what was asked for or
// what the screen shows.
#include <algorithm>

#include "runtime/screen/screen.h"
#include "runtime/vdi/raster/raster_calls.h"

namespace gemrt {

namespace {

struct Requested {
  bool set = false;
  int rgb[3] = {};
};
Requested g_requested[256];

int screen_colours() { return screen_ready() ? screen().colours() : 16; }

}  // namespace

void raster_set_colour(Workstation&, const VdiParams& pb) {
  int index = pb.intin[0];
  if (index < 0 || index >= screen_colours() || index >= 256) return;
  Requested& r = g_requested[index];
  r.set = true;
  for (int i = 0; i < 3; ++i) r.rgb[i] = std::clamp<int>(pb.intin[1 + i], 0, 1000);
  if (!screen_ready()) return;
  Screen& s = screen();
  if (s.colours() <= 2) return;  // monochrome: no colour table
  Rgb& p = s.palette[raster_pixel_of(index)];
  p.r = static_cast<uint8_t>(vdi_channel_of(r.rgb[0]));
  p.g = static_cast<uint8_t>(vdi_channel_of(r.rgb[1]));
  p.b = static_cast<uint8_t>(vdi_channel_of(r.rgb[2]));
  s.touch_all();
}

void raster_query_colour(Workstation&, const VdiParams& pb) {
  int index = pb.intin[0];
  pb.contrl[4] = 4;
  if (index < 0 || index >= screen_colours() || index >= 256) {
    pb.intout[0] = -1;
    pb.contrl[4] = 1;
    return;
  }
  pb.intout[0] = static_cast<WORD>(index);
  const Requested& r = g_requested[index];
  if (pb.intin[1] == 0 && r.set) {
    for (int i = 0; i < 3; ++i) pb.intout[1 + i] = static_cast<WORD>(r.rgb[i]);
    return;
  }
  Rgb p = screen_ready() ? screen().palette[raster_pixel_of(index)]
                         : kStandardPalette16[raster_pixel_of(index) & 15];
  pb.intout[1] = static_cast<WORD>(vdi_tenths_of(p.r));
  pb.intout[2] = static_cast<WORD>(vdi_tenths_of(p.g));
  pb.intout[3] = static_cast<WORD>(vdi_tenths_of(p.b));
}

}  // namespace gemrt

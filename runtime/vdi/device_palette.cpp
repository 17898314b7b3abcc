// A file workstation's colour table.
#include "runtime/vdi/device_palette.h"

#include <algorithm>

#include "runtime/vdi/calls.h"

namespace gemrt {

// The table is indexed by pixel value, so a lookup by colour index has to go through
// kIndexToPixel16 first.
DevicePalette::DevicePalette() { std::copy(kStandardPalette16, kStandardPalette16 + 16, colours); }

const Rgb& DevicePalette::of_index(int colour_index) const {
  return colours[kIndexToPixel16[(colour_index >= 0 && colour_index < 16) ? colour_index : 1]];
}

void DevicePalette::set(const VdiParams& pb) {
  const int index = pb.intin[0];
  if (index < 0 || index >= 16) return;
  Rgb& p = colours[kIndexToPixel16[index]];
  uint8_t* channel[3] = {&p.r, &p.g, &p.b};
  for (int i = 0; i < 3; ++i) {
    const int v = std::clamp<int>(pb.intin[1 + i], 0, 1000);
    // Kept after clamping, so a request of 1200 is answered later as 1000.
    requested[index][i] = v;
    *channel[i] = static_cast<uint8_t>(vdi_channel_of(v));
  }
  asked[index] = true;
}

void DevicePalette::query(const VdiParams& pb) const {
  const int index = pb.intin[0];
  pb.contrl[4] = 4;
  // An index outside 0..15 is answered by the single word -1, so the count drops from 4 to 1.
  if (index < 0 || index >= 16) {
    pb.intout[0] = -1;
    pb.contrl[4] = 1;
    return;
  }
  pb.intout[0] = static_cast<WORD>(index);
  const Rgb& p = colours[kIndexToPixel16[index]];
  const int shown[3] = {p.r, p.g, p.b};
  // With intin[1] at 0 the caller gets the values as set; an index that set() never changed has
  // none, so its shown colour is converted instead.
  for (int i = 0; i < 3; ++i)
    pb.intout[1 + i] = static_cast<WORD>(pb.intin[1] == 0 && asked[index] ? requested[index][i]
                                                                          : vdi_tenths_of(shown[i]));
}

}  // namespace gemrt

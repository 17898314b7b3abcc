// Colour components as vs_color and vq_color pass them, in tenths of a
// percent, and as the palettes keep them, 0..255.
#include "runtime/vdi/calls.h"

namespace gemrt {

// Rounds to nearest: 500 gives 128, which vdi_tenths_of turns into 502, so the palette alone
// cannot return the exact request.
int vdi_channel_of(int tenths) { return (tenths * 255 + 500) / 1000; }
int vdi_tenths_of(int channel) { return (channel * 1000 + 128) / 255; }

}  // namespace gemrt

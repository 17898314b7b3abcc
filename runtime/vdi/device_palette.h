// The colour table of a workstation that writes a file: the standard
// palette at the open, changed by vs_color for what is drawn after, and
// answered by vq_color as asked or as shown.
#pragma once
#include "runtime/screen/screen.h"
#include "runtime/vdi/dispatch.h"

namespace gemrt {

struct DevicePalette {
  DevicePalette();
  Rgb colours[16];            // by pixel value, as on the screen
  int requested[16][3] = {};  // vs_color's components per index, as asked
  bool asked[16] = {};

  const Rgb& of_index(int colour_index) const;  // an unknown index is black (1)
  void set(const VdiParams& pb);          // vs_color
  void query(const VdiParams& pb) const;  // vq_color
};

}  // namespace gemrt

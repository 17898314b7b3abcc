// The object bits of the later GEM desktop's resources (DESKTOP.RSC and
// GEM.RSC of the 3.x desktop), which the 1985 guide leaves undefined. What
// they mean was worked out from those files and screenshots of that desktop
// (docs/fidelity.md): a file that uses them is drawn in that desktop's look,
// a file without them in the classic look.
#pragma once
#include "aes.h"
#include "format/rsc/rsrc_file.h"

// ob_flags: both bits on a box draw it raised in 3D (root dialogs, scroll
// arrows and sliders); 0x2000 alone gives a box a flat light grey
// background (list boxes, slider tracks) and a text box a light red title
// bar (a list's title).
constexpr UWORD kFlag3D = 0x1000, kFlag3DBackground = 0x2000;
// ob_state: both bits on a button or box char make it a round radio button
// (with RBUTTON) or a check box.
constexpr UWORD kStateIndicator = 0x0040, kStateIndicatorLook = 0x0080;

inline bool is_3d_box(const OBJECT& o) {
  return (o.ob_flags & (kFlag3D | kFlag3DBackground)) == (kFlag3D | kFlag3DBackground);
}
inline bool is_indicator(const OBJECT& o) {
  return (o.ob_state & (kStateIndicator | kStateIndicatorLook)) == (kStateIndicator | kStateIndicatorLook);
}

// Whether any object of the file carries one of those bits.
inline bool uses_extended_look(const LoadedResource& r) {
  for (const OBJECT& o : r.objects)
    if ((o.ob_flags & (kFlag3D | kFlag3DBackground)) || (o.ob_state & (kStateIndicator | kStateIndicatorLook)))
      return true;
  return false;
}


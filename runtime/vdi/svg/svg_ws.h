// SVG workstations: v_opnwk with an SVG device (61 to 70, the first free
// range of driver ids after GEM's screens, plotters, printers, metafiles,
// cameras and tablets) writes what a program draws as an SVG file, the way a
// metafile workstation writes a metafile. See docs/svg.md.
//
// Opening: work_in[11] and work_in[12] (when the call passes them and they
// are positive) ask for the page's width and height in device units,
// work_in[13] and work_in[14] for the size of a device unit in micrometres;
// otherwise an A4 page at 300 units to the inch. The output calls, the
// colour table and the escapes for the file and its page are the device's
// own; attributes and inquiries are answered by the shared families, as on
// the screen.
#pragma once
#include "runtime/vdi/device.h"

namespace gemrt {

// The SVG's row of the device table.
extern const Device kSvgDevice;

}  // namespace gemrt

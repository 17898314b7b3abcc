// SVG workstations: v_opnwk with an SVG device (61 to 70, the first free
// range of driver ids after GEM's screens, plotters, printers, metafiles,
// cameras and tablets) writes what a program draws as an SVG file, the way a
// metafile workstation writes a metafile. See docs/svg.md.
#pragma once
#include <string>

#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

class OutputFile;

namespace gemrt {

constexpr int kSvgDevice = 61, kSvgDeviceLast = 70;

// Opening: work_in[11] and work_in[12] (when the call passes them and they
// are positive) ask for the page's width and height in device units,
// work_in[13] and work_in[14] for the size of a device unit in micrometres;
// otherwise an A4 page at 300 units to the inch.
void svg_open(Workstation& ws, const VdiParams& pb);
void svg_close(Workstation& ws);
// Handles the calls an SVG workstation answers otherwise than the screen
// (every output call, the colour table, the escapes for its file and page);
// false for the others, which the shared attribute and inquiry code answers.
bool svg_call(Workstation& ws, const VdiParams& pb);
// Sends an open SVG workstation's file into an output file of the host
// program (mfplay), which commits it after v_clswk when svg_last_error() is
// empty; it counts until the first thing is drawn.
void svg_set_output(WORD handle, OutputFile* file);
// The message of the last SVG workstation whose file could not be written
// at v_clswk (empty when it was written), for programs to report.
const std::string& svg_last_error();

}  // namespace gemrt

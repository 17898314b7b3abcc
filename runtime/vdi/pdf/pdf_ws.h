// PDF workstations: v_opnwk with a printer's device id (21 to 30) writes
// what a program draws as a one-page PDF file, vector shapes and real text
// in embedded fonts, the way a metafile workstation writes a metafile. See
// docs/pdf.md.
//
// Opening: work_in[11] and work_in[12] (when the call passes them and they
// are positive) ask for the page's width and height in device units,
// work_in[13] and work_in[14] for the size of a device unit in micrometres;
// otherwise an A4 page at 300 units to the inch. The output calls, the
// colour table and the escapes for the file and its page are the device's
// own; attributes and inquiries are answered by the shared families, as on
// the screen.
#pragma once
#include "dos/word.h"
#include "runtime/vdi/device.h"
#include "runtime/vdi/pdf/pdf_placement.h"

namespace gemrt {

// The PDF's row of the device table.
extern const Device kPdfDevice;

// Makes an open PDF workstation draw into a rectangle of a page its
// program owns instead of a file of its own (a catalogue of pictures);
// before the first drawing. False when the handle is no PDF workstation.
bool pdf_set_placement(WORD handle, const PdfPlacement& at);

}  // namespace gemrt

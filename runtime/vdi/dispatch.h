// The VDI entry: one call through the GEM parameter arrays, as the published
// bindings make it. contrl[0] opcode, [1] point count in, [3] integer count
// in, [5] sub-opcode, [6] workstation handle; the VDI sets [2] point count
// out and [4] integer count out (and [6] for the open calls).
#pragma once
#include <string>

#include "dos/word.h"

namespace gemrt {

struct VdiParams {
  WORD* contrl;
  WORD* intin;
  WORD* ptsin;
  WORD* intout;
  WORD* ptsout;
};

void vdi_dispatch(const VdiParams& pb);

// The handle of the screen's physical workstation (graf_handle gives it).
WORD vdi_physical_handle();


// Raster copies pass their memory form definition blocks by address. A host
// address does not fit the two words GEM gives each one, so the bindings
// store the source address in contrl[7..10] and the destination address in
// contrl[11..14]; contrl arrays handed to the VDI are therefore 15 words long.
constexpr int kContrlSourceForm = 7, kContrlDestinationForm = 11, kContrlWords = 15;
void* vdi_pointer_from(const WORD* words);   // the address stored at words[0..3]

// A file name passed one character a word (low byte) from intin[first] up to
// the integer count or a 0.
std::string vdi_name_from(const VdiParams& pb, int first = 0);
// A file name the file-name escape gives a device that writes files of
// `extension` (".SVG"): one with that extension, in any case, stays as it
// is; any other extension becomes it, as a metafile's becomes GEM.
std::string vdi_name_with_extension(const std::string& name, const std::string& extension);

}  // namespace gemrt

// Metafile workstations: v_opnwk with a metafile device writes a .GEM file,
// one record per call with the call's own words, and the end mark at close.
#pragma once
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

constexpr int kMetafileDevice = 31;

// The file-name escape sets the name used by the next metafile open.
void metafile_set_next_name(const char* dos_or_host_name);
bool metafile_open(Workstation& ws, const VdiParams& pb);   // writes the header
void metafile_record(Workstation& ws, const VdiParams& pb); // one record for the call
void metafile_close(Workstation& ws);                       // end mark, header extents, close

}  // namespace gemrt

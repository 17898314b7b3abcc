// Metafile workstations: v_opnwk with a metafile device writes a .GEM file,
// one record per call with the call's own words, and the end mark at close.
// The hooks of the metafile's row of the device table.
#pragma once
#include <string>

#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"

namespace gemrt {

// The metafile's row of the device table.
extern const Device kMetafileDevice;

bool metafile_open(Workstation& ws, const VdiParams& pb);   // an empty body, the name
void metafile_record(Workstation& ws, const VdiParams& pb); // one record for the call
std::string metafile_close(Workstation& ws);                // header, records, end mark
// The file-name escape sets the name used by the next metafile open, or
// renames the one opened last while it has no records (on whichever
// workstation it is made).
void metafile_file_name(Workstation* ws, const std::string& dos_or_host_name);

}  // namespace gemrt

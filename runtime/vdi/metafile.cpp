// Metafile workstations (being written): for now opening fails, so nothing
// is written.
#include "runtime/vdi/metafile.h"

namespace gemrt {

void metafile_set_next_name(const char*) {}
bool metafile_open(Workstation&, const VdiParams&) { return false; }
void metafile_record(Workstation&, const VdiParams&) {}
void metafile_close(Workstation&) {}

}  // namespace gemrt

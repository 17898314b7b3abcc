// The table of workstations: a handle is its slot number plus one.
#include "runtime/vdi/workstation.h"

namespace gemrt {

namespace {
Workstation g_workstations[kMaxWorkstations];
}

Workstation* workstation(WORD handle) {
  // Handles 1 to 16 map to slots 0 to 15, so handle 0 must not reach the index.
  if (handle < 1 || handle > kMaxWorkstations) return nullptr;
  Workstation& ws = g_workstations[handle - 1];
  return ws.open ? &ws : nullptr;
}

Workstation* workstation_allocate() {
  for (int i = 0; i < kMaxWorkstations; ++i) {
    if (!g_workstations[i].open) {
      // Must come before the two assignments below, which it would undo.
      g_workstations[i] = Workstation{};
      g_workstations[i].handle = static_cast<WORD>(i + 1);
      g_workstations[i].open = true;
      return &g_workstations[i];
    }
  }
  return nullptr;
}

void workstation_release(Workstation& ws) {
  // Saved because the reset zeroes it; the reset also drops `metafile` without closing it, so
  // close that first.
  WORD handle = ws.handle;
  ws = Workstation{};
  ws.handle = handle;
}

}  // namespace gemrt

// Pieces of the DOS layer shared between its source files.
#pragma once
#include <string>
#include <vector>

// Index (0 = A) of the drive that holds the host current directory.
int dos_current_drive_index();
// The current directory of drive `index` relative to its root, as host
// components; false when the drive does not exist.
bool dos_drive_current_dir(int index, std::vector<std::string>& relative);

// Pieces of the DOS layer shared between its source files.
#pragma once
#include <string>
#include <vector>

// Index (0 = A) of the drive that holds the host current directory.
int dos_current_drive_index();
// The current directory of drive `index` relative to its root, as host
// components; false when the drive does not exist.
bool dos_drive_current_dir(int index, std::vector<std::string>& relative);

// While anything is open for writing (a DOS handle, an output file's
// temporary) SIGXFSZ is ignored; the last release puts back what was there.
void file_size_signal_hold();
void file_size_signal_release();

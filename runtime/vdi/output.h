// What a host program (mfplay) asks of the workstations that write files,
// whatever their device.
#pragma once
#include <string>

#include "dos/word.h"

class OutputFile;

namespace gemrt {

// Sends an open workstation's file into an output file of the host
// program, which commits it after v_clswk when vdi_output_error() is empty;
// false when the handle is not open or its device writes no file.
bool vdi_set_output(WORD handle, OutputFile* file);
// The message of the last workstation whose file could not be written at
// v_clswk (it names the file), empty when it was written.
const std::string& vdi_output_error();

}  // namespace gemrt

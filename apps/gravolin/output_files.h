// All file work of the translator: the output file's name, and the DOS
// calls wrapped in one rule for errors: GEM's error alert, and the call
// again when the user picks Retry.
#pragma once
#include <cstdint>

#include "gemtypes.h"
#include "gen/translation_options.h"

// The program's path buffers.
constexpr int kPathSize = 128;

// The input path with the extension of `output_kind` (".PAS", ".C",
// ".TXT") in place of its own, into `out`. Only a '.' of the file's own
// name counts as its extension, so that the output always lies beside the
// input. False when the result would not fit the 128-byte buffer.
bool output_path_for(const char* input_path, OutputKind output_kind, char (&out)[kPathSize]);

// Opens `name` for reading (mode 0) or with access mode `mode`, creating it
// (attribute 0) when that open fails. With `retry` set a failure shows the
// error alert and is repeated on Retry; without, it gives 0 at once.
// Gives the handle, or 0 when it gives up.
WORD open_with_retry(const char* name, WORD mode, bool retry);
// Opens the metafile for reading as open_with_retry does, and refuses a
// device (a character device, a pipe) with the same alert, for access
// denied: it has no end that a translation could read to. Gives the
// handle, or 0 when the user gives up.
WORD open_input_with_retry(const char* name);
// Reads (write false) or writes one block. Gives the byte count DOS
// reports, or 0 after giving up on an error (dos_regs.error then stays set).
// A write that DOS completes short (a full disk) is an error too: the user
// is told the disk is full, and Retry writes the rest.
int32_t transfer_with_retry(WORD handle, bool write, void* address, int32_t count);
// Gives 1, or 0 when it gives up (dos_regs.error then stays set).
int seek_with_retry(WORD handle, int32_t offset, WORD method);
// Gives 1 when closed, or when errors are not to be reported; 0 when the
// user gives up.
int close_with_retry(WORD handle, bool retry);

// Error alerts shown so far (each covered part of the screen for a while).
int alerts_shown();

// Writes given up (after an error or on a full disk) since the last reset:
// the output lost text.
int writes_given_up();
void reset_writes_given_up();

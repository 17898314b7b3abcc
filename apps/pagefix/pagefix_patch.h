// The patch itself: the fixed page size written over a file's header words
// 8 and 9 through the DOS services.
#pragma once
#include "dos/word.h"

namespace pagefix {

// The page size every patched file gets, in the header's units.
constexpr WORD kPageWidth = 4001;
constexpr WORD kPageHeight = 2770;

struct PatchResult {
  enum Step {
    None,
    Open,
    NotAFile,  // a device or a named pipe: closed again before any read
    Read,  // the header's first bytes, for the file's byte order
    Seek,
    Write,
    ShortWrite,  // no error, but fewer than 4 bytes written (a full disk)
    Close,
  };
  Step failed = None;  // the first step that failed
  WORD code = 0;       // its DOS error code
  WORD written = 0;    // bytes the write wrote
};

// Opens `full_name` for reading and writing, reads its first 8 bytes for
// the byte order of its words (metafile_byte_order), writes the page size
// in that order as one 4-byte block at byte 16 and closes it. Nothing else
// is read or written, and the file is not checked to be a metafile: a
// shorter file grows to 20 bytes (little-endian, as for any header the rule
// cannot read). A device or a named pipe (whose read could wait for ever)
// is closed again at once. After a failed open nothing is touched; after a failed
// read, seek or write the file is still closed.
PatchResult patch_page_size(const char* full_name);

}  // namespace pagefix

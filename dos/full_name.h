// The full name of a file picked in the item selector, from what the
// selector gives back: its directory line (folder and pattern) and the
// selection. GRAVOLIN and pagefix build it the same way; and the name of a
// file or pattern in the current folder, where GRAVOLIN's selector starts.
#pragma once
#include <cstddef>

// Rewrites `path` (a buffer of `size` bytes holding the directory line)
// into the full name of `name`:
//   - the folder part runs up to the last backslash or colon;
//   - behind a colon a backslash is put, so that a drive alone ("C:*.GEM")
//     stands for that drive's root (where the item selector lists it);
//   - without a backslash or colon (or with an empty line) the folder part
//     is empty and the name stands alone (the current folder);
//   - the name follows.
// False, with `path` untouched, when the full name and its NUL would not
// fit in `size` bytes: a cut name could be another file's.
bool dos_full_name(char* path, size_t size, const char* name);

// Writes into `path` (a buffer of `size` bytes) the name of `name` in the
// current folder of the current drive: "D:\FOLDER\NAME", or "D:\NAME" at
// the drive's root (one backslash either way). The folder is the one the
// host is in, however deep: DosCurrentDir gives at most DOS's 63
// characters, and a folder it cannot give must not turn into the root.
// False, with `path` untouched, when the name and its NUL would not fit in
// `size` bytes, or when a folder's host name holds a backslash or a colon
// (in a DOS path it would name other folders).
bool dos_current_folder_name(char* path, size_t size, const char* name);

// The full name of the file the user picked, from what the item selector
// gave back: its directory line (directory and pattern) and the selection.
#pragma once
#include <cstddef>

namespace pagefix {

// Rewrites `path` (a buffer of `size` bytes holding the selector's
// directory line) into the full name of `name`:
//   - the directory part runs up to the last backslash or colon;
//   - behind a colon a backslash is put, so that a drive alone ("C:*.GEM")
//     stands for that drive's root;
//   - without a backslash or colon (or with an empty line) the directory
//     part is empty and the name stands alone (the current folder);
//   - the name follows.
// False, with `path` untouched, when the full name and its NUL would not
// fit in `size` bytes: a cut name could be another file's.
bool build_full_name(char* path, size_t size, const char* name);

}  // namespace pagefix

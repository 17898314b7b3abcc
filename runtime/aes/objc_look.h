// Which look the AES draws a tree in: the classic one, or the later
// desktop's (3D boxes and buttons, round radio buttons, check boxes, hot-key
// letters underlined) for the trees of a resource file that uses its bits.
#pragma once
#include <cstddef>

#include "aes.h"

namespace gemrt::aes {

// The objects first .. first + count - 1 (one loaded file) are drawn in the
// later look when `extended`; forgetting them (the file freed) makes them
// classic again.
void look_register(const OBJECT* first, size_t count, bool extended);
void look_forget(const OBJECT* first);
// Whether a tree is drawn in the later look.
bool look_extended(const OBJECT* tree);

}  // namespace gemrt::aes

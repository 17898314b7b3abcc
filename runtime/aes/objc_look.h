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

// The look of one loaded file's objects for as long as this lives: a file
// freed takes its look with it, so that another file placed later in the
// same memory is drawn in its own look, not in that of the one before.
class LookOfFile {
 public:
  LookOfFile(const OBJECT* first, size_t count, bool extended) : first_(first) {
    look_register(first, count, extended);
  }
  ~LookOfFile() { look_forget(first_); }
  LookOfFile(const LookOfFile&) = delete;
  LookOfFile& operator=(const LookOfFile&) = delete;

 private:
  const OBJECT* first_;
};

}  // namespace gemrt::aes

// The files drawn in the later desktop's look, by the range of their objects.
#include "runtime/aes/objc_look.h"

#include <algorithm>
#include <vector>

namespace gemrt::aes {

namespace {

struct Range {
  const OBJECT* first;
  size_t count;
};

std::vector<Range>& extended_ranges() {
  static std::vector<Range> ranges;
  return ranges;
}

}  // namespace

void look_register(const OBJECT* first, size_t count, bool extended) {
  look_forget(first);
  if (extended && first && count) extended_ranges().push_back({first, count});
}

void look_forget(const OBJECT* first) {
  auto& r = extended_ranges();
  r.erase(std::remove_if(r.begin(), r.end(), [&](const Range& x) { return x.first == first; }), r.end());
}

bool look_extended(const OBJECT* tree) {
  for (const Range& r : extended_ranges())
    if (tree >= r.first && tree < r.first + r.count) return true;
  return false;
}

}  // namespace gemrt::aes

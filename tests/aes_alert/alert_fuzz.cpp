// Any bytes as an alert string: parsing and laying out never read or write
// outside the input and always keep GEM's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/aes/form_alert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace gemrt::aes;
  AlertText alert = parse_alert(reinterpret_cast<const char*>(data), size);
  if (alert.lines.size() > size_t(kAlertMaxLines) ||
      alert.buttons.size() > size_t(kAlertMaxButtons))
    std::abort();
  for (const auto& s : alert.lines)
    if (s.size() > size_t(kAlertMaxLineChars)) std::abort();
  for (const auto& s : alert.buttons)
    if (s.size() > size_t(kAlertMaxButtonChars)) std::abort();
  if (alert.valid && alert.buttons.empty()) std::abort();
  AlertLayout layout = layout_alert(alert, 16);
  if (alert.valid && (layout.width > 80 || layout.height > 8)) std::abort();
  return 0;
}

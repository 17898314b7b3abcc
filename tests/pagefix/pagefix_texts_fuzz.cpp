// Any directory line and name from the item selector: the full name never
// runs past its buffer and is either refused or the directory part plus the
// name; every alert stays one valid GEM alert within GEM's limits, with its
// one button, whatever the name holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "apps/pagefix/pagefix_alerts.h"
#include "dos/full_name.h"
#include "runtime/aes/form_alert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  auto alert = pagefix::Alert(data[0] % (int(pagefix::Alert::NotAFile) + 1));
  std::string rest(reinterpret_cast<const char*>(data + 1), size - 1);
  size_t cut = rest.find('\0');
  std::string path = rest.substr(0, std::min<size_t>(cut, 127));
  std::string name = cut == std::string::npos ? "" : rest.substr(cut + 1);
  name = name.substr(0, name.find('\0'));

  std::vector<char> buffer(128);
  std::memcpy(buffer.data(), path.c_str(), path.size() + 1);
  if (dos_full_name(buffer.data(), buffer.size(), name.c_str())) {
    std::string full = buffer.data();
    if (full.size() > 127 || full.size() < name.size() ||
        full.compare(full.size() - name.size(), name.size(), name) != 0)
      std::abort();
  } else if (path != buffer.data()) {
    std::abort();  // a refused name leaves the path as it was
  }

  std::vector<char> text(pagefix::kAlertTextSize);
  int number = int16_t(size * 977);
  if (!pagefix::build_alert_text(text.data(), text.size(), alert, name.c_str(), number)) {
    if (name.size() < 128) std::abort();  // what the program can hand it always fits
    return 0;
  }
  gemrt::aes::AlertText shown = gemrt::aes::parse_alert(text.data(), text.size());
  if (!shown.valid || shown.buttons.size() != 1 || shown.buttons[0] != "  Ok  ") std::abort();
  if (shown.lines.size() < 2 || shown.lines.size() > 3) std::abort();
  // The name's line kept its end: it was not cut at GEM's 40 characters.
  const std::string& first = shown.lines[0];
  bool whole = false;
  for (const char* end : {" has", " was not changed:", " may be damaged:"})
    whole |= first.size() >= std::strlen(end) &&
             first.compare(first.size() - std::strlen(end), std::string::npos, end) == 0;
  if (!whole) std::abort();
  return 0;
}

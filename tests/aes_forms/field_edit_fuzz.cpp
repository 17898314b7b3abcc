// Any field (template, validation, buffer length, initial text) and any
// keys: editing stays inside the text buffer, whose exact size is allocated.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "runtime/aes/form_alert.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size_t pos = 0;
  auto next = [&]() -> uint8_t { return pos < size ? data[pos++] : 0; };
  int txtlen = next() % 40;
  int just = next() % 3;
  std::string tmpl;
  for (int n = next() % 32; n > 0; --n) {
    uint8_t b = next();
    tmpl += (b & 1) ? '_' : char(0x20 + (b >> 1) % 0x5F);
  }
  static const char kValid[] = "9AaNnFfPpXx";
  std::string valid;
  for (int n = next() % 8; n > 0; --n) valid += kValid[next() % 11];
  // The text buffer holds exactly txtlen bytes (at least its NUL).
  std::vector<char> text(size_t(txtlen > 0 ? txtlen : 1), 0);
  for (size_t i = 0, n = next() % text.size(); i < n; ++i) text[i] = char(0x20 + next() % 0x5F);
  TEDINFO ted{};
  ted.te_ptext = text.data();
  ted.te_ptmplt = tmpl.data();
  ted.te_pvalid = valid.data();
  ted.te_just = WORD(just);
  ted.te_txtlen = WORD(txtlen);
  int idx = next() % 64;
  while (pos + 1 < size) {
    uint16_t key = uint16_t(data[pos] << 8 | data[pos + 1]);
    pos += 2;
    gemrt::aes::edit_field(&ted, idx, key);
    if (idx < 0 || idx > int(std::strlen(text.data()))) std::abort();
    if (std::strlen(text.data()) >= text.size()) std::abort();
  }
  return 0;
}

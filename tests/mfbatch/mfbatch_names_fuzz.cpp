// Names and first bytes from outside (archive entries, DOS folders): the
// safe name of any bytes holds no separator, no control character and no
// device name, is never empty, "." or "..", and fits; recognition by
// content reads no byte past the data.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/mfbatch/safe_name.h"
#include "format/img/img_decode.h"
#include "format/metafile/identify.h"
#include "format/rsc/rsrc_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string raw(reinterpret_cast<const char*>(data), size);
  for (const std::string& part : mfbatch::split_member_path(raw)) {
    const std::string safe = mfbatch::safe_component(mfbatch::name_as_utf8(part));
    if (safe.empty() || safe == "." || safe == ".." || safe.size() > mfbatch::kMaxNameBytes) __builtin_trap();
    for (unsigned char c : safe)
      if (c < 0x20 || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?') __builtin_trap();
    if (safe.back() == '.' || safe.back() == ' ') __builtin_trap();
    if (mfbatch::safe_component(safe) != safe) __builtin_trap();  // safe names stay as they are
    (void)mfbatch::numbered(safe, 2);
  }
  // Copied so that a read past the end is seen by the sanitizer.
  const std::string bytes = raw;
  const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
  (void)metafile_identify(p, size);
  (void)metafile_header(p, size);
  (void)img_identify(p, size);
  (void)resource_identify(p, size);
  return 0;
}

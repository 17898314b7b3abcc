// The record of the faces' widths on arbitrary bytes: it must be taken or
// refused, never read out of bounds, and a record taken gives only widths
// that were written as numbers of the record.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "runtime/vdi/face_width_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/face-widths-fuzz-" + std::to_string(::getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  // A face file that exists, so that an entry's state is compared.
  gemrt::FaceWidthRecord record(path, "FreeType 2;");
  for (int ppem : {0, 1, 13, 65535}) {
    gemrt::FaceWidths widths;
    if (record.find(path, ppem, widths) &&
        (widths.cell_width < 0 || widths.cell_width > 65535 || widths.char_width < 0 || widths.char_width > 65535))
      std::abort();
  }
  std::remove(path.c_str());
  return 0;
}

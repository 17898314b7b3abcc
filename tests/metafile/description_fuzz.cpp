// Fuzz target: any text as a metafile description.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "format/metafile/description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> out;
  std::string error;
  build_metafile(std::string_view(reinterpret_cast<const char*>(data), size), out, error);
  return 0;
}

// The input script's parser on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/screen/script.h"

// Hands the bytes to the parser as one text, NULs included; a refused script is as good a result
// as an accepted one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<gemrt::ScriptStep> steps;
  std::string error;
  gemrt::parse_script(text, "fuzz.script", steps, error);
  return 0;
}

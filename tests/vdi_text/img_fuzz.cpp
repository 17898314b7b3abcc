// The IMG decoder on arbitrary bytes: it must refuse or decode, never read
// or write out of bounds, and a decoded image must be whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "format/img/img_decode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ImgImage img;
  std::string error;
  if (img_decode(data, size, img, &error)) {
    if (img.pixels.size() != static_cast<size_t>(img.width) * img.height) std::abort();
    for (uint8_t v : img.pixels)
      if (v >> img.planes) std::abort();
  }
  return 0;
}

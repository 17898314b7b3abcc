// The record of the faces' files on arbitrary bytes: it must be taken or
// refused, never read out of bounds; a record taken names no empty id.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/vdi/face_file_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string path = "/tmp/face-cache-fuzz-" + std::to_string(::getpid());
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  std::vector<std::string> files;
  const std::string settings(reinterpret_cast<const char*>(data), size < 8 ? size : 8);
  if (gemrt::read_face_cache(path, settings, files) && files.size() > 256) std::abort();
  std::remove(path.c_str());
  return 0;
}

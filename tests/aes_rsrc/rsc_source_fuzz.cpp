// The resource compiler on arbitrary sources: a source it accepts must give
// a resource file that the loader reads back with the same trees.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "format/rsc/rsrc_file.h"
#include "format/rsc/rsc_source.h"
#include "format/rsc/rsc_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  rsc::Source source;
  std::string error;
  if (!rsc::parse_source(text, "fuzz.rsd", source, error)) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  std::vector<uint8_t> bytes;
  if (!rsc::write_resource(source, bytes, error)) return 0;
  LoadedResource loaded;
  if (!resource_parse(bytes.data(), bytes.size(), ResourceCells{}, loaded, &error))
    std::abort();
  if (loaded.trees.size() != source.trees.size()) std::abort();
  rsc::write_header(source, "FUZZ_H");
  return 0;
}

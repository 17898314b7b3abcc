// Plays arbitrary bytes as a metafile, both ways, onto a small headless screen.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cli/mfplay/play.h"
#include "runtime/runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool opened = [] {
    gemrt::RuntimeConfig config;
    config.display = gemrt::RuntimeConfig::Display::Headless;
    config.width = 160;
    config.height = 120;
    std::string error;
    return gemrt::runtime_open(config, &error);
  }();
  if (!opened) return 0;
  for (int mode = 0; mode < 6; ++mode) {
    mfplay::PlayOptions options;
    options.like_generated = (mode & 1) != 0;
    options.whole_area = (mode & 2) != 0;
    options.recorded_sizes = mode >= 4;  // the like-generated procedure of either size form
    mfplay::PlayCounts counts;
    std::string error;
    mfplay::play_bytes(data, size, options, counts, error);
  }
  return 0;
}

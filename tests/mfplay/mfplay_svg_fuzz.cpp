// Plays arbitrary bytes as a metafile into the SVG workstation, both ways,
// and throws the SVG away.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli/mfplay/play.h"
#include "dos/output_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static mfplay::Picture picture;  // a 4 KB block buffer
  std::string error;
  if (!mfplay::open_picture_bytes(data, size, picture, error)) return 0;
  for (bool like_generated : {false, true}) {
    mfplay::PlayOptions options;
    options.like_generated = like_generated;
    mfplay::PlayCounts counts;
    OutputFile output;
    if (!output.open("fuzz-mfplay.svg", error, false)) return 0;
    mfplay::play_picture_to_file(picture, options, FileFormat::Svg, 160, 120, output, counts, error);
    output.discard();
  }
  return 0;
}

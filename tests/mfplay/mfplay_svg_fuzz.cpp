// Plays arbitrary bytes as a metafile into the SVG and the PDF
// workstations, both ways, and throws the files away.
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
  for (FileFormat format : {FileFormat::Svg, FileFormat::Pdf})
    for (bool like_generated : {false, true}) {
      mfplay::PlayOptions options;
      options.like_generated = like_generated;
      mfplay::PlayCounts counts;
      OutputFile output;
      if (!output.open(format == FileFormat::Svg ? "fuzz-mfplay.svg" : "fuzz-mfplay.pdf", error, false)) return 0;
      mfplay::play_picture_to_file(picture, options, format, 160, 120, output, counts, error);
      output.discard();
    }
  return 0;
}

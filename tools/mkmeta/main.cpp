// mkmeta: writes a .GEM metafile from its readable description (the format
// is described in format/metafile/description.h).
//
//   mkmeta DESCRIPTION OUTPUT.GEM
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "cmdline/about.h"
#include "tools/mkmeta/mkmeta_options.h"

// Loads the whole description into memory, has build_metafile turn it into bytes, and puts those
// under the output name by way of a ".part" file and a rename. A description that cannot be read
// or built ends the run before any output file is opened. The exit status is 2 for a bad command
// line and 1 for a later failure.
int main(int argc, char** argv) {
  const char* attached;
  // Options are looked up only for a sole argument; with two, both are paths, so "--help x" tries
  // to read a file named --help.
  const OptionSpec* option = argc == 2 ? find_option(mkmeta::kOptions, argv[1], &attached) : nullptr;
  if (option && option->id == mkmeta::kHelp) return gemkit_print_help();
  if (option && option->id == mkmeta::kVersion) return gemkit_print_version("mkmeta");
  if (argc != 3) {
    std::fputs(gemkit_usage_text, stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "mkmeta: cannot read %s\n", argv[1]);
    return 1;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::vector<uint8_t> bytes;
  std::string error;
  if (!build_metafile(text.str(), bytes, error)) {
    std::fprintf(stderr, "mkmeta: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  std::string partial = std::string(argv[2]) + ".part";
  std::ofstream out(partial, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.close();
  // Tested after close, because buffered bytes may fail only when flushed; a failed open shows
  // here too.
  if (!out || std::rename(partial.c_str(), argv[2]) != 0) {
    std::remove(partial.c_str());
    std::fprintf(stderr, "mkmeta: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}

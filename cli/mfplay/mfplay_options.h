// mfplay's command line.
#pragma once
#include <string>
#include <vector>

#include "cmdline/option_table.h"

namespace mfplay {

enum class OutputFormat { kWindow, kPng, kSvg, kPdf };

struct CommandLine {
  std::string output;     // -o FILE.png, FILE.svg or FILE.pdf; empty: show in a window
  OutputFormat format = OutputFormat::kWindow;  // from --format or the extension of -o
  int width = 640, height = 480;
  bool like_generated = false;
  bool whole_area = false;  // --frame whole
  bool recorded_sizes = false;  // --sizes recorded: --like-generated mirrors that form
  bool verbose = false;     // --verbose: the byte order and what was played
  std::vector<std::string> images;  // --images DIR, each: where bit images are looked for last
  bool help = false, version = false;
  std::string metafile;
};

enum OptionId { kOutput, kFormat, kSize, kLikeGenerated, kFrame, kSizes, kVerbose, kImages, kHelp, kVersion };

// Every option the parser accepts.
inline constexpr OptionSpec kOptions[] = {
    {"-o", kOutput, true},     {"--format", kFormat, true}, {"--size", kSize, true},
    {"--like-generated", kLikeGenerated, false},            {"--frame", kFrame, true},
    {"--sizes", kSizes, true},
    {"--verbose", kVerbose, false},                         {"--images", kImages, true},
    {"--help", kHelp, false},
    {"--version", kVersion, false},
};

// False with a message for a command line that cannot be used.
bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error);

}  // namespace mfplay

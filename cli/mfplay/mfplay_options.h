// mfplay's command line.
#pragma once
#include <string>

#include "tools/manual/option_table.h"

namespace mfplay {

struct CommandLine {
  std::string output;     // -o FILE.png; empty: show in a window
  int width = 640, height = 480;
  bool like_generated = false;
  bool whole_area = false;  // --frame whole
  bool help = false, version = false;
  std::string metafile;
};

enum OptionId { kOutput, kSize, kLikeGenerated, kFrame, kHelp, kVersion };

// Every option the parser accepts.
inline constexpr OptionSpec kOptions[] = {
    {"-o", kOutput, true},     {"--size", kSize, true}, {"--like-generated", kLikeGenerated, false},
    {"--frame", kFrame, true}, {"--help", kHelp, false},  {"--version", kVersion, false},
};

// False with a message for a command line that cannot be used.
bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error);

}  // namespace mfplay

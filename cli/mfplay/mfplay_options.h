// mfplay's command line.
#pragma once
#include <string>

namespace mfplay {

struct CommandLine {
  std::string output;     // -o FILE.png; empty: show in a window
  int width = 640, height = 480;
  bool like_generated = false;
  bool whole_area = false;  // --frame whole
  std::string metafile;
};

extern const char* const kUsage;

// False with a message for a command line that cannot be used.
bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error);

}  // namespace mfplay

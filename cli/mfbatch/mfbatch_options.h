// mfbatch's command line.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"
#include "cmdline/option_table.h"

namespace mfbatch {

struct CommandLine {
  std::string output;          // -o FOLDER
  int jobs = 0;                // -j N; 0: every core
  Settings settings;           // --to, --size
  std::vector<std::string> to; // the outputs' names as given (for the report)
  bool force = false, quiet = false, merge = false;
  int shard = 0, shards = 0;   // --shard K/N; 0 of 0 when not sharded
  std::string shard_found;     // --shard auto: what the job runner told, for the user
  bool help = false, version = false;
  std::string catalogue;       // --catalogue FILE.pdf
  int per_page = 6;            // --per-page 1|4|6|12
  bool per_page_given = false;
  std::vector<std::string> inputs;
};

enum OptionId { kOutput, kJobs, kTo, kSize, kForce, kQuiet, kShard, kMerge, kCatalogue, kPerPage, kHelp, kVersion };

inline constexpr OptionSpec kOptions[] = {
    {"-o", kOutput, true, true},     {"-j", kJobs, true, true},     {"--to", kTo, true, true},
    {"--size", kSize, true, true},   {"--force", kForce, false},    {"--quiet", kQuiet, false},
    {"--shard", kShard, true, true}, {"--merge", kMerge, false},    {"--catalogue", kCatalogue, true, true},
    {"--per-page", kPerPage, true, true}, {"--help", kHelp, false}, {"--version", kVersion, false},
};

// The output kinds --to takes, in the order the report lists them.
inline constexpr const char* kOutputNames[] = {"png", "svg", "pdf", "listing", "c", "pascal", "text", "raw"};

// False with a message (without the program's name) for a command line that
// cannot be used.
bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error);

}  // namespace mfbatch

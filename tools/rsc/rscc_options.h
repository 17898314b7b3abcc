// rscc's command line.
#pragma once
#include "cmdline/option_table.h"

namespace rscc {

enum OptionId { kOutput, kHeader, kHelp, kVersion };

// Every option the parser accepts.
inline constexpr OptionSpec kOptions[] = {
    {"-o", kOutput, true},  {"-h", kHeader, true},  {"--help", kHelp, false},
    {"--version", kVersion, false},
};

}  // namespace rscc

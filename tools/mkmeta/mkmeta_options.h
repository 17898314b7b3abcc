// mkmeta's command line: a description and an output, or one of these.
#pragma once
#include "cmdline/option_table.h"

namespace mkmeta {

enum OptionId { kHelp, kVersion };

// Every option the parser accepts.
inline constexpr OptionSpec kOptions[] = {
    {"--help", kHelp, false},
    {"--version", kVersion, false},
};

}  // namespace mkmeta

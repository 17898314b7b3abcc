// rscview's command line.
#pragma once
#include "cmdline/option_table.h"

namespace rscview {

enum OptionId { kList, kTree, kMenu, kOutput, kHelp, kVersion };

// Every option the parser accepts.
inline constexpr OptionSpec kOptions[] = {
    {"--list", kList, false},  {"--tree", kTree, true},        {"--menu", kMenu, true}, {"-o", kOutput, true},
    {"--help", kHelp, false},  {"--version", kVersion, false},
};

}  // namespace rscview

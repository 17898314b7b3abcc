// The command line of mf2src.
#pragma once
#include <string>

#include "gen/frame.h"
#include "gen/translation_options.h"
#include "cmdline/option_table.h"

// The translation options mf2src starts from: the desktop translator's, with
// the sizes scaled to the picture (--sizes recorded gives its exact text).
constexpr TranslationOptions kMf2srcTranslationDefaults = [] {
  TranslationOptions t;
  t.size_form = kSizesScaled;
  return t;
}();

struct Mf2srcOptions {
  TranslationOptions translation = kMf2srcTranslationDefaults;
  FrameFit frame = FrameFit::kAspect;  // --frame fit|whole
  std::string procedure_name;  // empty: draw_ plus the input's base name
  std::string output;          // empty: beside the input; "-": standard output
  std::string input;
  bool help = false;
  bool version = false;
};

enum Mf2srcOption {
  kMf2srcKind, kMf2srcHeader, kMf2srcForm, kMf2srcFrame, kMf2srcSizes, kMf2srcName, kMf2srcOutput,
  kMf2srcHelp, kMf2srcVersion
};

// Every option the parser accepts.
inline constexpr OptionSpec kMf2srcOptions[] = {
    {"--kind", kMf2srcKind, true, true},   {"--header", kMf2srcHeader, true, true},
    {"--form", kMf2srcForm, true, true},   {"--frame", kMf2srcFrame, true, true},
    {"--sizes", kMf2srcSizes, true, true}, {"--name", kMf2srcName, true, true},
    {"-o", kMf2srcOutput, true, true},     {"--help", kMf2srcHelp, false},
    {"-h", kMf2srcHelp, false},            {"--version", kMf2srcVersion, false},
};

// Parses argv[1..argc-1]. On a bad command line gives false and a message
// (without the program's name) in `error`.
bool parse_mf2src_options(int argc, const char* const argv[], Mf2srcOptions& options,
                          std::string& error);

// The output file beside the input: the input path cut at the last '.' of
// its file name, with ".C", ".PAS" or ".TXT" appended.
std::string default_output_path(const std::string& input, OutputKind output_kind);
// draw_ plus the input's file name without its extension, made an
// identifier (gen/procedure_name.h).
std::string default_procedure_name(const std::string& input);

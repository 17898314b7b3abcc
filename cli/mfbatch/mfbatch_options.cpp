// Reading mfbatch's command line.
#include "cli/mfbatch/mfbatch_options.h"

#include <cctype>
#include <iterator>
#include <cstdlib>

#include "cli/mfbatch/job_runner.h"

namespace mfbatch {
namespace {

// Takes plain decimal digits only, so a sign, a space or an empty text is refused. The limit of
// six characters keeps v at 999999 or less, which an int holds without overflow. `out` is written
// only on success.
bool parse_count(const std::string& text, int low, int high, int& out) {
  if (text.empty() || text.size() > 6) return false;
  int v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  out = v;
  return true;
}

// Splits at the first mark: "640x400" gives a = 640 and b = 400. A second mark stays in the right
// half, where parse_count refuses it as a non-digit. When only the right half is bad, `a` has
// already been written.
bool parse_pair(const std::string& text, char mark, int low, int high, int& a, int& b) {
  const size_t at = text.find(mark);
  return at != std::string::npos && parse_count(text.substr(0, at), low, high, a) &&
         parse_count(text.substr(at + 1), low, high, b);
}

// The flag of each output kind --to names, in the order of kOutputNames.
constexpr bool OutputChoice::*kOutputFlags[] = {&OutputChoice::png,     &OutputChoice::svg,    &OutputChoice::pdf,
                                                 &OutputChoice::listing, &OutputChoice::c,      &OutputChoice::pascal,
                                                 &OutputChoice::text_listing, &OutputChoice::raw};
// parse_outputs uses one index for both tables, so a name without a flag would read past the end.
// Only the lengths are compared here; the order has to be kept by hand.
static_assert(std::size(kOutputFlags) == std::size(kOutputNames));

// The list replaces the earlier choice instead of adding to it, so --to drops the defaults and the
// last --to wins.
bool parse_outputs(const std::string& list, CommandLine& cl, std::string& error) {
  OutputChoice o;
  for (bool OutputChoice::*flag : kOutputFlags) o.*flag = false;
  cl.to.clear();
  size_t start = 0;
  // With <=, an empty list or a trailing comma still yields a last, empty name, which is then
  // refused: for "png," start becomes 4, equal to the size.
  while (start <= list.size()) {
    const size_t comma = list.find(',', start);
    const std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    size_t k = 0;
    while (k < std::size(kOutputNames) && name != kOutputNames[k]) ++k;
    if (k == std::size(kOutputNames)) {
      error = "--to " + list + ": \"" + name + "\" is none of png, svg, pdf, listing, c, pascal, text, raw";
      return false;
    }
    o.*kOutputFlags[k] = true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  cl.settings.outputs = o;
  // Rebuilt from the flags, not copied from the list, so "svg,png" and "png,svg,png" both give
  // png, svg. merge() compares the shards' options, and the order typed must not make them differ.
  for (size_t k = 0; k < std::size(kOutputNames); ++k)
    if (o.*kOutputFlags[k]) cl.to.push_back(kOutputNames[k]);
  return true;
}

}  // namespace

bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error) {
  cl = CommandLine{};
  // The defaults go through the same parser as --to, which keeps the flags and cl.to in agreement.
  if (!parse_outputs("png,svg,listing,c,raw", cl, error)) return false;
  bool options_end = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* attached = nullptr;
    const OptionSpec* option = options_end ? nullptr : find_option(kOptions, argv[i], &attached);
    if (!option) {
      if (!options_end && arg == "--") {
        // From here on every argument is an input, even one that begins with a dash.
        options_end = true;
      } else if (!options_end && arg.size() > 1 && arg[0] == '-') {
        error = "unknown option " + arg;
        return false;
      } else {
        // A lone "-" also ends up here, as a plain input name.
        cl.inputs.push_back(arg);
      }
      continue;
    }
    std::string value;
    if (option->takes_value) {
      if (attached) {
        value = attached;
      } else if (i + 1 < argc) {
        // The next argument is taken as the value even if it looks like an option, and the loop
        // skips it.
        value = argv[++i];
      } else {
        error = std::string(option->name) + " needs a value";
        return false;
      }
    }
    switch (option->id) {
      case kOutput:
        if (value.empty()) {
          error = "-o needs a folder";
          return false;
        }
        cl.output = value;
        break;
      case kJobs:
        // The lower bound is 1 because a stored 0 means every core to worker_count().
        if (!parse_count(value, 1, 4096, cl.jobs)) {
          error = "-j " + value + ": expected a number of processes from 1 to 4096";
          return false;
        }
        break;
      case kTo:
        if (!parse_outputs(value, cl, error)) return false;
        break;
      case kSize:
        if (!parse_pair(value, 'x', 32, 8192, cl.settings.width, cl.settings.height)) {
          error = "--size " + value + ": expected WxH, each side 32 to 8192";
          return false;
        }
        break;
      case kShard:
        if (value.rfind("auto", 0) == 0) {
          RunnerShard runner;
          if (!shard_from_runner(value, [](const char* name) -> const char* { return std::getenv(name); },
                                 runner, error))
            return false;
          cl.shard = runner.shard;
          cl.shards = runner.shards;
          // Kept for run(), which prints it unless --quiet is given.
          cl.shard_found = runner.found;
        } else if (!parse_pair(value, '/', 1, 100000, cl.shard, cl.shards) || cl.shard > cl.shards) {
          error = "--shard " + value + ": expected K/N with 1 <= K <= N, auto or auto/N";
          return false;
        }
        break;
      case kForce: cl.force = true; break;
      case kQuiet: cl.quiet = true; break;
      case kMerge: cl.merge = true; break;
      case kCatalogue:
        if (value.empty()) {
          error = "--catalogue needs a file name";
          return false;
        }
        cl.catalogue = value;
        break;
      case kPerPage:
        if (value != "1" && value != "4" && value != "6" && value != "12") {
          error = "--per-page " + value + ": expected 1, 4, 6 or 12";
          return false;
        }
        // The check above leaves four possible texts, so stoi cannot throw.
        cl.per_page = std::stoi(value);
        cl.per_page_given = true;
        break;
      case kHelp: cl.help = true; break;
      case kVersion: cl.version = true; break;
    }
  }
  // Returns before the checks below, so --help and --version work without a folder or inputs.
  if (cl.help || cl.version) return true;
  // per_page has a default of 6, so its value alone cannot tell whether the option was given.
  if (cl.per_page_given && cl.catalogue.empty()) {
    error = "--per-page needs --catalogue FILE.pdf";
    return false;
  }
  // Done after the loop, so that --to and --catalogue may come in either order.
  if (!cl.catalogue.empty() && !cl.settings.outputs.raw) {
    // The catalogue draws each picture from its copy in the output tree.
    cl.settings.outputs.raw = true;
    // "raw" is the last of kOutputNames, so appending it keeps the table's order.
    cl.to.push_back("raw");
  }
  if (cl.output.empty()) {
    error = "no output folder given (-o FOLDER)";
    return false;
  }
  if (cl.merge && (!cl.inputs.empty() || cl.shards)) {
    error = "--merge takes the output folder alone (and a catalogue to make)";
    return false;
  }
  if (!cl.merge && cl.inputs.empty()) {
    error = "no input named (files, folders or archives)";
    return false;
  }
  return true;
}

}  // namespace mfbatch

// mfplay's command line.
#include "cli/mfplay/mfplay_options.h"

#include <cctype>
#include <cstring>

#include "format/file_formats.h"

namespace mfplay {

namespace {

// Turns the argument vector into a CommandLine in one left-to-right pass, then settles what
// depends on several options together: whether a metafile is needed, whether --format has its -o,
// and which format is written. The format table decides both which names are accepted and which
// ones the error message lists. On failure the message is in `error`, but fields set by earlier
// arguments stay set, so the result counts only after true.
constexpr int kMinSide = 32, kMaxSide = 8192;  // the screen's limits

bool parse_side(const std::string& text, int& side) {
  // Five digits at most keep v within 99999, so the sum cannot overflow before the range check.
  // Leading zeros count: "00640" is 640, "000640" is refused.
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  if (v < kMinSide || v > kMaxSide) return false;
  side = v;
  return true;
}

bool parse_size(const std::string& text, int& w, int& h) {
  size_t x = text.find_first_of("xX");
  // The width is stored before the height is checked: "640x9" sets w to 640 and still fails. A
  // second x falls into the height and is refused there as a non-digit.
  return x != std::string::npos && parse_side(text.substr(0, x), w) &&
         parse_side(text.substr(x + 1), h);
}

// The output format of `row` when the player writes it.
bool written_format(const FileFormatRow* row, OutputFormat& format) {
  if (!row || !(row->mfplay & kFormatWritten)) return false;
  // A further row marked as written needs its own case here, or it comes out as kPng.
  format = row->id == FileFormat::Svg   ? OutputFormat::kSvg
           : row->id == FileFormat::Pdf ? OutputFormat::kPdf
                                        : OutputFormat::kPng;
  return true;
}

// "png or svg": the names of the formats the player writes.
std::string written_format_names() {
  std::string names, last;
  for (const FileFormatRow& row : file_formats()) {
    if (!(row.mfplay & kFormatWritten)) continue;
    // Each name waits in `last` until another follows, so that the final one can be joined by
    // "or": A, B, C gives "A, B or C".
    if (!last.empty()) names += (names.empty() ? "" : ", ") + last;
    last = row.name;
  }
  return names.empty() ? last : names + " or " + last;
}

}  // namespace

bool parse_command_line(int argc, char** argv, CommandLine& cl, std::string& error) {
  cl = CommandLine{};
  bool have_file = false;
  std::string format;  // as given by --format
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const char* attached;
    const OptionSpec* option = find_option(kOptions, argv[i], &attached);
    std::string value;
    if (option && option->takes_value) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      // Taken even when it begins with a dash: "-o --verbose" names the file "--verbose".
      value = argv[++i];
    }
    if (option) {
      switch (option->id) {
        case kOutput:
          if (value.empty()) {
            error = "-o needs a file name";
            return false;
          }
          cl.output = value;
          break;
        case kFormat:
          // Only checks the name; `named` is dropped, and the format is set after the loop, once
          // -o is known.
          if (OutputFormat named; !written_format(file_format_named(value), named)) {
            error = "--format " + value + ": expected " + written_format_names();
            return false;
          }
          format = value;
          break;
        case kSize:
          if (!parse_size(value, cl.width, cl.height)) {
            error = "--size " + value + ": expected WxH, each side " + std::to_string(kMinSide) +
                    " to " + std::to_string(kMaxSide);
            return false;
          }
          break;
        case kFrame:
          if (value != "fit" && value != "whole") {
            error = "--frame " + value + ": expected fit or whole";
            return false;
          }
          cl.whole_area = value == "whole";
          break;
        case kImages:
          if (value.empty()) {
            error = "--images needs a folder";
            return false;
          }
          cl.images.push_back(value);
          break;
        case kSizes:
          if (value != "scaled" && value != "recorded") {
            error = "--sizes " + value + ": expected scaled or recorded";
            return false;
          }
          cl.recorded_sizes = value == "recorded";
          break;
        case kLikeGenerated: cl.like_generated = true; break;
        case kVerbose: cl.verbose = true; break;
        case kHelp: cl.help = true; break;
        case kVersion: cl.version = true; break;
      }
    } else if (arg.size() > 1 && arg[0] == '-') {
      error = "unknown option " + arg;
      return false;
    } else if (have_file) {
      error = "only one metafile can be played";
      return false;
    } else {
      cl.metafile = arg;
      have_file = true;
    }
  }
  if (!have_file && !cl.help && !cl.version) {
    error = "no metafile named";
    return false;
  }
  if (cl.output.empty()) {
    if (!format.empty()) {
      error = "--format " + format + " needs -o FILE";
      return false;
    }
    return true;
  }
  // --format, else the extension; any other name is a PNG, as it always was.
  cl.format = OutputFormat::kPng;
  // Both results can be ignored: the --format name passed this lookup in the loop, and a failed
  // extension lookup leaves the PNG set above.
  if (!format.empty())
    written_format(file_format_named(format), cl.format);
  else
    written_format(file_format_of_name(cl.output), cl.format);
  return true;
}

}  // namespace mfplay

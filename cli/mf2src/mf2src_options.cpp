#include "cli/mf2src/mf2src_options.h"

#include <cstring>

#include "gen/emitter.h"

const char kMf2srcUsage[] =
    "Usage: mf2src [OPTION]... METAFILE\n"
    "Translate a GEM metafile into C or Pascal source that redraws it, or into\n"
    "a text listing of its calls.\n"
    "\n"
    "  --kind c|pascal|text     output kind (default c)\n"
    "  --header comments|constants|none\n"
    "                           how the header words are written (default\n"
    "                           constants)\n"
    "  --form bare|procedure|none\n"
    "                           a whole drawing procedure, or bare statements\n"
    "                           (default procedure; none writes bare statements\n"
    "                           as when no statement form is selected)\n"
    "  --frame fit|whole        how the C procedure places the picture in its\n"
    "                           area: fitted to the picture's proportions and\n"
    "                           centred (default), or mapped onto the whole\n"
    "                           area as passed (no x_saspect, no centring)\n"
    "  --name NAME              the procedure's name (default draw_ and the\n"
    "                           metafile's name without its extension)\n"
    "  -o FILE                  write FILE; -o - writes standard output\n"
    "                           (default: beside the metafile, with the\n"
    "                           extension .C, .PAS or .TXT)\n"
    "  --help                   show this help\n"
    "\n"
    "The text kind always writes neither header words nor a procedure.\n"
    "Exit status: 0 when the whole output was written, 1 when a file could not\n"
    "be read or written (no output file is left then), 2 for a bad command line.\n";

namespace {

struct Choice {
  const char* word;
  WORD value;
};

constexpr Choice kKinds[] = {{"c", kOutputC}, {"pascal", kOutputPascal}, {"text", kOutputText}};
constexpr Choice kHeaders[] = {
    {"comments", kHeaderComments}, {"constants", kHeaderConstants}, {"none", kHeaderNone}};
constexpr Choice kForms[] = {
    {"bare", kStatementsBare}, {"procedure", kStatementsProcedure}, {"none", kStatementsNone}};
constexpr Choice kFrames[] = {{"fit", static_cast<WORD>(FrameFit::kAspect)},
                              {"whole", static_cast<WORD>(FrameFit::kWhole)}};

template <size_t N>
bool choose(const Choice (&choices)[N], const char* option, const char* word, WORD& value,
            std::string& error) {
  for (const Choice& c : choices) {
    if (std::strcmp(c.word, word) == 0) {
      value = c.value;
      return true;
    }
  }
  error = std::string("invalid value '") + word + "' for " + option + " (one of";
  for (size_t k = 0; k < N; ++k) {
    error += k == 0 ? " " : ", ";
    error += choices[k].word;
  }
  error += ")";
  return false;
}

// "--opt value" or "--opt=value"; advances `k` past a separate value.
bool option_value(int argc, const char* const argv[], int& k, const char* option,
                  const char*& value, std::string& error) {
  const char* arg = argv[k];
  const size_t length = std::strlen(option);
  if (arg[length] == '=') {
    value = arg + length + 1;
    return true;
  }
  if (k + 1 >= argc) {
    error = std::string("option ") + option + " needs a value";
    return false;
  }
  value = argv[++k];
  return true;
}

bool is_option(const char* arg, const char* option) {
  const size_t length = std::strlen(option);
  return std::strncmp(arg, option, length) == 0 && (arg[length] == '\0' || arg[length] == '=');
}

size_t file_name_start(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? 0 : slash + 1;
}

// The position of the extension's '.' in the file name, or npos.
size_t extension_dot(const std::string& path) {
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || dot < file_name_start(path)) return std::string::npos;
  return dot;
}

}  // namespace

bool parse_mf2src_options(int argc, const char* const argv[], Mf2srcOptions& options,
                          std::string& error) {
  bool only_operands = false;
  for (int k = 1; k < argc; ++k) {
    const char* arg = argv[k];
    const char* value = nullptr;
    if (!only_operands && std::strcmp(arg, "-") == 0) {
      error = "the metafile cannot be read from standard input (it is read twice)";
      return false;
    }
    if (only_operands || arg[0] != '-') {
      if (!options.input.empty()) {
        error = std::string("more than one metafile given ('") + options.input + "', '" + arg +
                "')";
        return false;
      }
      options.input = arg;
      if (options.input.empty()) {
        error = "empty metafile name";
        return false;
      }
    } else if (std::strcmp(arg, "--") == 0) {
      only_operands = true;
    } else if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
      options.help = true;
    } else if (is_option(arg, "--kind")) {
      if (!option_value(argc, argv, k, "--kind", value, error) ||
          !choose(kKinds, "--kind", value, options.translation.output_kind, error))
        return false;
    } else if (is_option(arg, "--header")) {
      if (!option_value(argc, argv, k, "--header", value, error) ||
          !choose(kHeaders, "--header", value, options.translation.header_form, error))
        return false;
    } else if (is_option(arg, "--form")) {
      if (!option_value(argc, argv, k, "--form", value, error) ||
          !choose(kForms, "--form", value, options.translation.statement_form, error))
        return false;
    } else if (is_option(arg, "--frame")) {
      if (!option_value(argc, argv, k, "--frame", value, error)) return false;
      WORD fit = 0;
      if (!choose(kFrames, "--frame", value, fit, error)) return false;
      options.frame = static_cast<FrameFit>(fit);
    } else if (is_option(arg, "--name")) {
      if (!option_value(argc, argv, k, "--name", value, error)) return false;
      options.procedure_name = value;
      if (options.procedure_name.empty()) {
        error = "the procedure name is empty";
        return false;
      }
      if (options.procedure_name.size() > kNameBufferSize - 1) {
        error = "the procedure name is longer than 127 characters";
        return false;
      }
    } else if (std::strncmp(arg, "-o", 2) == 0) {
      if (arg[2] != '\0') {
        value = arg + 2;
      } else if (k + 1 < argc) {
        value = argv[++k];
      } else {
        error = "option -o needs a file name";
        return false;
      }
      options.output = value;
      if (options.output.empty()) {
        error = "option -o needs a file name";
        return false;
      }
    } else {
      error = std::string("unknown option '") + arg + "'";
      return false;
    }
  }
  if (options.help) return true;
  if (options.input.empty()) {
    error = "no metafile given";
    return false;
  }
  // The text listing has neither header words nor a statement form: the
  // options dialog sets both so when the text kind is picked.
  if (options.translation.output_kind == kOutputText) {
    options.translation.header_form = kHeaderNone;
    options.translation.statement_form = kStatementsNone;
  }
  options.translation.const_pending = 1;
  return true;
}

// The desktop translator cuts its input path at the last '.' anywhere in the
// path, so that "./PICTURE" or "DIR.V2/PICTURE" would lose the file's name
// and write elsewhere; here only a '.' of the file name itself is cut.
std::string default_output_path(const std::string& input, WORD output_kind) {
  std::string path = input;
  const size_t dot = extension_dot(path);
  if (dot != std::string::npos) path.erase(dot);
  switch (output_kind) {
    case kOutputPascal: return path + ".PAS";
    case kOutputC: return path + ".C";
    case kOutputText: return path + ".TXT";
    default: return path;
  }
}

std::string default_procedure_name(const std::string& input) {
  const size_t start = file_name_start(input);
  const size_t dot = extension_dot(input);
  const std::string base =
      input.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
  return "draw_" + base;
}

#include "cli/mf2src/mf2src_options.h"

#include <cstring>
#include <span>

#include "gen/emitter.h"
#include "gen/procedure_name.h"

namespace {

template <typename Value>
struct Choice {
  const char* word;
  Value value;
};

constexpr Choice<OutputKind> kKinds[] = {
    {"c", kOutputC}, {"pascal", kOutputPascal}, {"listing", kOutputListing}};
// Taken too, but not offered by the message for a bad value: "text", the
// listing's earlier word, which scripts may still give.
constexpr Choice<OutputKind> kKindSynonyms[] = {{"text", kOutputListing}};
constexpr Choice<HeaderForm> kHeaders[] = {
    {"comments", kHeaderComments}, {"constants", kHeaderConstants}, {"none", kHeaderNone}};
constexpr Choice<StatementForm> kForms[] = {
    {"bare", kStatementsBare}, {"procedure", kStatementsProcedure}, {"none", kStatementsNone}};
constexpr Choice<FrameFit> kFrames[] = {{"fit", FrameFit::kAspect}, {"whole", FrameFit::kWhole}};

constexpr Choice<SizeForm> kSizes[] = {{"scaled", kSizesScaled}, {"recorded", kSizesRecorded}};

template <typename Value, size_t N>
bool choose(const Choice<Value> (&choices)[N], const char* option, const char* word, Value& value,
            std::string& error, std::span<const Choice<Value>> synonyms = {}) {
  for (std::span<const Choice<Value>> table : {std::span<const Choice<Value>>(choices), synonyms}) {
    for (const Choice<Value>& c : table) {
      if (std::strcmp(c.word, word) == 0) {
        value = c.value;
        return true;
      }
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

// The option's value: in the same word, or the next word.
bool option_value(int argc, const char* const argv[], int& k, const OptionSpec& option,
                  const char* attached, const char*& value, std::string& error) {
  if (attached) {
    value = attached;
    return true;
  }
  if (k + 1 >= argc) {
    error = std::string("option ") + option.name +
            (option.id == kMf2srcOutput ? " needs a file name" : " needs a value");
    return false;
  }
  value = argv[++k];
  return true;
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
    const char* attached = nullptr;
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
    } else if (const OptionSpec* option = find_option(kMf2srcOptions, arg, &attached)) {
      if (option->takes_value &&
          !option_value(argc, argv, k, *option, attached, value, error))
        return false;
      switch (option->id) {
        case kMf2srcKind:
          if (!choose(kKinds, "--kind", value, options.translation.output_kind, error,
                      std::span<const Choice<OutputKind>>(kKindSynonyms)))
            return false;
          break;
        case kMf2srcHeader:
          if (!choose(kHeaders, "--header", value, options.translation.header_form, error))
            return false;
          break;
        case kMf2srcForm:
          if (!choose(kForms, "--form", value, options.translation.statement_form, error))
            return false;
          break;
        case kMf2srcFrame:
          if (!choose(kFrames, "--frame", value, options.frame, error)) return false;
          break;
        case kMf2srcSizes:
          if (!choose(kSizes, "--sizes", value, options.translation.size_form, error))
            return false;
          break;
        case kMf2srcName:
          options.procedure_name = value;
          if (options.procedure_name.empty()) {
            error = "the procedure name is empty";
            return false;
          }
          if (options.procedure_name.size() > kNameBufferSize - 1) {
            error = "the procedure name is longer than 127 characters";
            return false;
          }
          break;
        case kMf2srcOutput:
          options.output = value;
          if (options.output.empty()) {
            error = "option -o needs a file name";
            return false;
          }
          break;
        case kMf2srcHelp: options.help = true; break;
        case kMf2srcVersion: options.version = true; break;
      }
    } else {
      error = std::string("unknown option '") + arg + "'";
      return false;
    }
  }
  if (options.help || options.version) return true;
  if (options.input.empty()) {
    error = "no metafile given";
    return false;
  }
  // The text listing has neither header words nor a statement form: the
  // options dialog sets both so when the listing is picked.
  if (options.translation.output_kind == kOutputListing) {
    options.translation.header_form = kHeaderNone;
    options.translation.statement_form = kStatementsNone;
  }
  options.translation.const_pending = 1;
  return true;
}

// The desktop translator cuts its input path at the last '.' anywhere in the
// path, so that "./PICTURE" or "DIR.V2/PICTURE" would lose the file's name
// and write elsewhere; here only a '.' of the file name itself is cut.
std::string default_output_path(const std::string& input, OutputKind output_kind) {
  std::string path = input;
  const size_t dot = extension_dot(path);
  if (dot != std::string::npos) path.erase(dot);
  return path + output_extension(output_kind);
}

// The desktop translator's suggestion for the same file, so that both write
// the same bytes for it.
std::string default_procedure_name(const std::string& input) {
  char name[kSuggestedNameMax + 1];
  suggest_procedure_name(input.c_str() + file_name_start(input), name, sizeof name);
  return name;
}

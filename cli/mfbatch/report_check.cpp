// Checking a report read back before anything is made from it.
#include "cli/mfbatch/report_check.h"

#include <string_view>

#include "cli/mfbatch/run_files.h"
#include "cli/mfbatch/safe_name.h"
#include "cli/mfbatch/scan.h"

namespace mfbatch {
namespace {

// A name the run itself could have given: one part, already safe.
bool safe_part(std::string_view part) { return !part.empty() && safe_component(part) == part; }

// A folder below the output root: "" (the root) or safe parts between '/'.
bool safe_folder(const std::string& folder) {
  // The root must be let through here, because the loop would refuse its single empty part.
  if (folder.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t slash = folder.find('/', start);
    // A leading, doubled or trailing slash yields an empty part, which safe_part refuses. For "a/"
    // the second round starts at the end of the text, where substr still gives a valid empty view.
    const std::string_view part = std::string_view(folder).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!safe_part(part)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Whether `path` is one of the outputs of the entry whose outputs start with
// `own`: its base and one of the output suffixes, or a resource tree's picture.
bool own_output(const std::string& path, const std::string& own) {
  // The prefix must match before the rest is cut off as the suffix. With own "a/cat", the path
  // "a/cat.tree12.png" leaves ".tree12.png".
  if (path.size() < own.size() || path.compare(0, own.size(), own) != 0) return false;
  const std::string_view suffix = std::string_view(path).substr(own.size());
  for (int k = 0; kOutputSuffixes[k]; ++k)
    if (suffix == kOutputSuffixes[k]) return true;
  constexpr std::string_view kTree = ".tree", kPng = ".png";
  if (!suffix.starts_with(kTree) || !suffix.ends_with(kPng)) return false;
  // The start and end tested above cannot overlap, as no ending of ".tree" begins ".png", so the
  // length never goes below zero. ".tree12.png" leaves "12", and ".tree.png" leaves nothing and is
  // refused.
  const std::string_view number = suffix.substr(kTree.size(), suffix.size() - kTree.size() - kPng.size());
  if (number.empty() || number.size() > 6) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

// These small tests share one signature so that their addresses fit Field::type and the template
// argument of list_of.
bool text(const Json& v) { return v.is_string(); }
// The test is on the JSON number's stored type: 3 passes, while 3.0 is a floating-point value and
// does not.
bool integer(const Json& v) { return v.is_number_integer(); }
bool number(const Json& v) { return v.is_number(); }
bool list(const Json& v) { return v.is_array(); }
bool texts(const Json& v) {
  if (!v.is_array()) return false;
  for (const Json& x : v)
    if (!x.is_string()) return false;
  return true;
}
// The length and the element test are template arguments, so each instance is an ordinary function
// that a Field can point to. The length must match exactly: list_of<2, number> takes [210, 297.5]
// but neither [210] nor [210, "297"].
template <size_t N, bool (*Each)(const Json&)>
bool list_of(const Json& v) {
  if (!v.is_array() || v.size() != N) return false;
  for (const Json& x : v)
    if (!Each(x)) return false;
  return true;
}
bool status(const Json& v) {
  return v.is_string() && (v == "converted" || v == "skipped" || v == "failed");
}
bool counts(const Json& v) {
  if (!v.is_object()) return false;
  for (const auto& [key, count] : v.items())
    if (!count.is_number_integer()) return false;
  return true;
}
// An image's or a resource's facts: numbers, or pairs of numbers.
bool facts(const Json& v) {
  if (!v.is_object()) return false;
  // {"width": 640, "x": [1, 2]} passes, and so does an empty object. Code that needs a certain
  // fact has to check for it separately, as entry_problem does for the width.
  for (const auto& [key, value] : v.items())
    if (!value.is_number() && !list_of<2, number>(value)) return false;
  return true;
}

// One row of a table that fields_problem walks. The text in what completes the phrase "is not
// ...", so it needs its own article where one belongs.
struct Field {
  const char* name;
  bool (*type)(const Json&);
  const char* what;  // the type, as a message says it
  bool required;
};

// Every field the run, the gallery and the summary read, with its type.
constexpr Field kEntryFields[] = {
    {"input", text, "a text", true},
    {"folder", text, "a text", true},
    {"name", text, "a text", true},
    {"size", integer, "a whole number", true},
    {"modified", text, "a text", false},
    {"sha256", text, "a text", false},
    {"texts", texts, "a list of texts", false},
    {"kind", text, "a text", true},
    {"status", status, "converted, skipped or failed", true},
    {"reason", text, "a text", false},
    {"warnings", texts, "a list of texts", false},
    {"missing_images", list, "a list", false},
    {"records", counts, "counts by kind", false},
    {"record_total", integer, "a whole number", false},
    {"image", facts, "numbers by name", false},
    {"resource", facts, "numbers by name", false},
};
// Applied only when an entry has a header; "required" here means required within that header.
constexpr Field kHeaderFields[] = {
    {"byte_order", text, "a text", false},
    {"header_words", integer, "a whole number", true},
    {"version", integer, "a whole number", true},
    {"coordinates", text, "a text", true},
    {"extents", list_of<4, integer>, "four whole numbers", true},
    {"page_mm", list_of<2, number>, "two numbers", true},
    {"bit_image", integer, "a whole number", true},
};

// What is wrong with `object`'s fields, "" when nothing; `prefix` names
// the object in the message.
template <size_t N>
std::string fields_problem(const Json& object, const Field (&fields)[N], const std::string& prefix) {
  for (const Field& f : fields) {
    // The lookup must come first, since operator[] on a const object may not be used with an
    // absent key. An optional field may be missing, but once present it has to have its type.
    if (!object.contains(f.name)) {
      if (f.required) return "it has no " + prefix + "field " + f.name;
      continue;
    }
    // A header whose version is a text gives "its header field version is not a whole number".
    if (!f.type(object[f.name])) return "its " + prefix + "field " + f.name + " is not " + f.what;
  }
  return "";
}

// What is wrong with one entry, "" when nothing.
std::string entry_problem(const Json& e, bool shard) {
  if (!e.is_object()) return "it is not an object";
  std::string why = fields_problem(e, kEntryFields, "");
  if (!why.empty()) return why;
  // A shard's entry must have an order; any other entry may omit it, but one that is there is held
  // to the same rule. The tests run from presence to type to value, so get is reached only for a
  // whole number.
  if ((shard || e.contains("order")) && (!e.contains("order") || !e["order"].is_number_integer() || e["order"].get<long long>() < 0))
    return "its order is not a place in the run (a whole number from 0)";
  if (e.contains("header")) {
    if (!e["header"].is_object()) return "its header is not an object";
    why = fields_problem(e["header"], kHeaderFields, "header ");
    if (!why.empty()) return why;
  }
  // The table has already shown image to be an object, but facts would also accept no width, a
  // fractional one or a pair.
  if (e.contains("image") && !(e["image"].contains("width") && e["image"]["width"].is_number_integer()))
    return "its image has no width";
  const Json* folder = e.contains("folder") ? &e["folder"] : nullptr;
  const Json* name = e.contains("name") ? &e["name"] : nullptr;
  if (!folder || !folder->is_string()) return "its folder is not a text";
  if (!name || !name->is_string()) return "its name is not a text";
  if (!safe_folder(folder->get<std::string>()))
    return "its folder " + folder->dump() + " is not a folder inside the output folder";
  if (!safe_part(name->get<std::string>())) return "its name " + name->dump() + " is not a safe file name";
  // The run's own files are compared only with entries in the root folder. The name carries no
  // suffix, so it is tried with each one an output could get.
  if (folder->get_ref<const std::string&>().empty())
    for (int k = 0; kOutputSuffixes[k]; ++k)
      if (is_run_file_name(name->get<std::string>() + kOutputSuffixes[k]))
        return "its name " + name->dump() + " takes one of the run's own files";
  if (!e.contains("outputs")) return "";
  const Json& outputs = e["outputs"];
  if (!outputs.is_object()) return "its outputs are not an object";
  const std::string& f = folder->get_ref<const std::string&>();
  // The start that every output path must share: folder "a" and name "b" give "a/b", and the root
  // gives just "b" with no slash in front. The folder and name must have passed their checks
  // before this, because own_output compares against this text without judging its parts.
  const std::string own = (f.empty() ? "" : f + "/") + name->get<std::string>();
  for (const auto& [key, value] : outputs.items()) {
    // A resource's trees are a list; every other output is one file.
    if (key == "trees" ? !texts(value) : !value.is_string()) return "its output " + key + " is not a path";
    // A single path is wrapped in a one-element list so that one loop serves both shapes. The list
    // is declared outside the if because paths points to it during the loop.
    const Json* paths = &value;
    Json one = Json::array();
    if (!value.is_array()) {
      one.push_back(value);
      paths = &one;
    }
    for (const Json& path : *paths) {
      if (!own_output(path.get<std::string>(), own))
        return "its output " + key + " " + path.dump() + " is not one of its own outputs";
    }
  }
  return "";
}

}  // namespace

// Callers index options and files right after this returns true. The entries are not looked at,
// and problem is written only on failure.
bool check_report_frame(const Json& document, std::string& problem) {
  if (!document.is_object()) {
    problem = "it is not a report";
    return false;
  }
  if (!document.contains("options") || !document["options"].is_object()) {
    problem = "its options are not an object";
    return false;
  }
  if (!document.contains("files") || !document["files"].is_array()) {
    problem = "its files are not a list";
    return false;
  }
  return true;
}

// Reader calls this from several threads, each with its own problem text, and takes a text left
// empty as a pass, so success must not write to it. Messages count from 1: index 0 is reported as
// "entry 1".
bool check_report_entry(const Json& entry, size_t index, bool shard, std::string& problem) {
  const std::string why = entry_problem(entry, shard);
  if (why.empty()) return true;
  problem = "entry " + std::to_string(index + 1);
  // The input name is added only when it can be read as a text, since a missing or mistyped input
  // may be the very thing refused.
  if (entry.is_object() && entry.contains("input") && entry["input"].is_string())
    problem += " (" + entry["input"].get<std::string>() + ")";
  problem += ": " + why;
  return false;
}

// Stops at the first entry refused, so problem describes the earliest one in the list. The frame
// check has to come first, as the loop needs files to be there.
bool check_report(const Json& document, bool shard, std::string& problem) {
  if (!check_report_frame(document, problem)) return false;
  size_t index = 0;
  for (const Json& entry : document["files"])
    if (!check_report_entry(entry, index++, shard, problem)) return false;
  return true;
}

}  // namespace mfbatch

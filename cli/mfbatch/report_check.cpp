// Checking a report read back before anything is made from it.
#include "cli/mfbatch/report_check.h"

#include <string_view>

#include "cli/mfbatch/safe_name.h"
#include "cli/mfbatch/scan.h"

namespace mfbatch {
namespace {

// A name the run itself could have given: one part, already safe.
bool safe_part(std::string_view part) { return !part.empty() && safe_component(part) == part; }

// A folder below the output root: "" (the root) or safe parts between '/'.
bool safe_folder(const std::string& folder) {
  if (folder.empty()) return true;
  size_t start = 0;
  for (;;) {
    const size_t slash = folder.find('/', start);
    const std::string_view part = std::string_view(folder).substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!safe_part(part)) return false;
    if (slash == std::string::npos) return true;
    start = slash + 1;
  }
}

// Whether `path` is one of the outputs of the entry whose outputs start with
// `own`: its base and one of the output suffixes, or a resource tree's picture.
bool own_output(const std::string& path, const std::string& own) {
  if (path.size() < own.size() || path.compare(0, own.size(), own) != 0) return false;
  const std::string_view suffix = std::string_view(path).substr(own.size());
  for (int k = 0; kOutputSuffixes[k]; ++k)
    if (suffix == kOutputSuffixes[k]) return true;
  constexpr std::string_view kTree = ".tree", kPng = ".png";
  if (!suffix.starts_with(kTree) || !suffix.ends_with(kPng)) return false;
  const std::string_view number = suffix.substr(kTree.size(), suffix.size() - kTree.size() - kPng.size());
  if (number.empty() || number.size() > 6) return false;
  for (char c : number)
    if (c < '0' || c > '9') return false;
  return true;
}

// What is wrong with one entry, "" when nothing.
std::string entry_problem(const Json& e) {
  if (!e.is_object()) return "it is not an object";
  const Json* folder = e.contains("folder") ? &e["folder"] : nullptr;
  const Json* name = e.contains("name") ? &e["name"] : nullptr;
  if (!folder || !folder->is_string()) return "its folder is not a text";
  if (!name || !name->is_string()) return "its name is not a text";
  if (!safe_folder(folder->get<std::string>()))
    return "its folder " + folder->dump() + " is not a folder inside the output folder";
  if (!safe_part(name->get<std::string>())) return "its name " + name->dump() + " is not a safe file name";
  if (!e.contains("outputs")) return "";
  const Json& outputs = e["outputs"];
  if (!outputs.is_object()) return "its outputs are not an object";
  const std::string& f = folder->get_ref<const std::string&>();
  const std::string own = (f.empty() ? "" : f + "/") + name->get<std::string>();
  for (const auto& [key, value] : outputs.items()) {
    const Json* paths = &value;
    Json one = Json::array();
    if (!value.is_array()) {
      one.push_back(value);
      paths = &one;
    }
    for (const Json& path : *paths) {
      if (!path.is_string()) return "its output " + key + " is not a text";
      if (!own_output(path.get<std::string>(), own))
        return "its output " + key + " " + path.dump() + " is not one of its own outputs";
    }
  }
  return "";
}

}  // namespace

bool check_report(const Json& document, bool shard, std::string& problem) {
  (void)shard;
  if (!document.is_object()) {
    problem = "it is not a report";
    return false;
  }
  if (!document.contains("files") || !document["files"].is_array()) {
    problem = "its files are not a list";
    return false;
  }
  size_t index = 0;
  for (const Json& entry : document["files"]) {
    const std::string why = entry_problem(entry);
    if (!why.empty()) {
      problem = "entry " + std::to_string(index + 1);
      if (entry.is_object() && entry.contains("input") && entry["input"].is_string())
        problem += " (" + entry["input"].get<std::string>() + ")";
      problem += ": " + why;
      return false;
    }
    ++index;
  }
  return true;
}

}  // namespace mfbatch

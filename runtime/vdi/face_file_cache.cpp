/*
 * Stores and reloads a table of font files by id as lines of tab-separated text. Reading checks
 * the settings line and compares the state of each watched path with its present one, and a single
 * mismatch or malformed line rejects the whole record. Writing produces the same three kinds of
 * line, and gives up rather than store a value that would break the line format.
 */
#include "runtime/vdi/face_file_cache.h"

#include <cstdlib>
#include <string_view>

#include "runtime/vdi/cache_record.h"

namespace gemrt {

namespace {

constexpr std::string_view kFirstLine = "gemkit face files 1";

bool one_line(const std::string& s) { return s.find_first_of("\n\t") == std::string::npos; }

}  // namespace

std::string face_cache_path() { return cache_record_path("face-files"); }

bool read_face_cache(const std::string& path, const std::string& settings, std::vector<std::string>& files) {
  std::string text;
  if (!read_cache_record(path, kFirstLine, text)) return false;
  // Filled apart from `files`, so the caller's table is untouched whenever false is returned.
  std::vector<std::string> found;
  bool same_settings = false;
  size_t at = 0;
  while (at < text.size()) {
    const size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (line.substr(0, 9) == "settings\t") {
      same_settings = line.substr(9) == settings;
    } else if (line.substr(0, 6) == "watch\t") {
      // watch <state> <path>: the answers hold while the path is as it was.
      const size_t tab = line.find('\t', 6);
      if (tab == std::string_view::npos) return false;
      if (cache_path_state(std::string(line.substr(tab + 1))) != line.substr(6, tab - 6)) return false;
    } else if (line.substr(0, 5) == "face\t") {
      const size_t tab = line.find('\t', 5);
      if (tab == std::string_view::npos) return false;
      const std::string id_text(line.substr(5, tab - 5));
      char* id_end = nullptr;
      const long id = std::strtol(id_text.c_str(), &id_end, 10);
      if (id_text.empty() || *id_end || id < 0 || id > 255) return false;
      // Ids may come in any order or with gaps: a first line for id 3 makes four entries, with 0
      // to 2 left empty.
      if (found.size() <= static_cast<size_t>(id)) found.resize(static_cast<size_t>(id) + 1);
      found[static_cast<size_t>(id)] = std::string(line.substr(tab + 1));
    } else {
      return false;
    }
  }
  // Also catches a record that has no settings line at all.
  if (!same_settings) return false;
  files = std::move(found);
  return true;
}

void write_face_cache(const std::string& path, const std::string& settings, const std::vector<std::string>& files,
                      const std::vector<std::string>& watched) {
  if (path.empty() || !one_line(settings)) return;
  std::string text = "settings\t" + settings + "\n";
  for (const std::string& p : watched) {
    // Leaving out just this path would let the record be taken after that path changed, so nothing
    // is written.
    if (p.empty() || !one_line(p)) return;
    text += "watch\t" + cache_path_state(p) + "\t" + p + "\n";
  }
  for (size_t id = 0; id < files.size(); ++id) {
    // An empty entry is not stored, and the table may read back shorter: {"", "a.ttf", ""} returns
    // with two entries.
    if (files[id].empty()) continue;
    if (!one_line(files[id])) return;
    text += "face\t" + std::to_string(id) + "\t" + files[id] + "\n";
  }
  write_cache_record(path, kFirstLine, text);
}

}  // namespace gemrt

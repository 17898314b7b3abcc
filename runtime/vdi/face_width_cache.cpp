/*
 * Remembers measured widths by face file and size, in memory during a run and in a text record
 * between runs. find() loads the record on its first call and looks through this run's additions
 * before the loaded entries; add() only collects. Nothing reaches the disk until save(), which
 * merges the additions into the record as it then stands.
 */
#include "runtime/vdi/face_width_cache.h"

#include <cstdlib>
#include <string_view>
#include <vector>

#include "runtime/vdi/cache_record.h"

namespace gemrt {

namespace {

constexpr std::string_view kFirstLine = "gemkit face widths 1";
// A record stays small to read: a size of a face is a line.
constexpr size_t kMostEntries = 2048;

bool one_line(std::string_view s) { return s.find_first_of("\n\t") == std::string_view::npos; }

// A whole number 0..65535, all of `text`.
bool number(std::string_view text, int& value) {
  // Five digits at most keep the sum below 100000, so it cannot overflow before the check against
  // 65535.
  if (text.empty() || text.size() > 5) return false;
  int v = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v > 65535) return false;
  value = v;
  return true;
}

// The fields of a line between tabs.
std::vector<std::string_view> fields(std::string_view line) {
  // Empty fields are kept, so "a\t\tb" gives three and an empty line gives one; read() relies on
  // the exact count. The views point into the caller's text and must not outlive it.
  std::vector<std::string_view> out;
  for (size_t at = 0;;) {
    const size_t tab = line.find('\t', at);
    out.push_back(line.substr(at, tab == std::string_view::npos ? std::string_view::npos : tab - at));
    if (tab == std::string_view::npos) return out;
    at = tab + 1;
  }
}

}  // namespace

// All or nothing: one bad line, or settings that differ or are missing, gives an empty map, which
// callers treat like having no record.
std::map<FaceWidthRecord::Key, FaceWidthRecord::Entry> FaceWidthRecord::read() const {
  std::string text;
  if (!read_cache_record(path_, kFirstLine, text)) return {};
  std::map<Key, Entry> found;
  bool same_settings = false;
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    const std::vector<std::string_view> f = fields(line);
    if (f.size() == 2 && f[0] == "settings") {
      same_settings = f[1] == settings_;
      continue;
    }
    // width <state> <pixels per em> <cell width> <char width> <file>
    Entry e;
    int ppem = 0;
    if (f.size() != 6 || f[0] != "width" || f[1].empty() || !number(f[2], ppem) ||
        !number(f[3], e.widths.cell_width) || !number(f[4], e.widths.char_width) || f[5].empty())
      return {};
    e.state = std::string(f[1]);
    found[{std::string(f[5]), ppem}] = std::move(e);
  }
  if (!same_settings) return {};
  return found;
}

// The state is looked up once per file and then reused, so find(), add() and save() judge a file
// alike, and a change to it during the run goes unnoticed. The returned reference stays valid as
// the map grows, since map insertions do not move elements.
const std::string& FaceWidthRecord::state_of(const std::string& face_file) {
  auto it = states_.find(face_file);
  if (it == states_.end()) it = states_.emplace(face_file, cache_path_state(face_file)).first;
  return it->second;
}

bool FaceWidthRecord::find(const std::string& face_file, int pixels_per_em, FaceWidths& widths) {
  if (!loaded_) {
    entries_ = read();
    loaded_ = true;
  }
  const Key key{face_file, pixels_per_em};
  for (const auto* table : {&added_, &entries_}) {
    const auto it = table->find(key);
    // An entry measured from an earlier state of the file counts as missing, so the caller
    // measures again.
    if (it != table->end() && it->second.state == state_of(face_file)) {
      widths = it->second.widths;
      return true;
    }
  }
  return false;
}

void FaceWidthRecord::add(const std::string& face_file, int pixels_per_em, const FaceWidths& widths) {
  const std::string& state = state_of(face_file);
  if (state == "absent" || face_file.empty() || !one_line(face_file)) return;
  added_[{face_file, pixels_per_em}] = {state, widths};
}

void FaceWidthRecord::save() {
  if (added_.empty() || path_.empty() || !one_line(settings_)) return;
  // Read afresh instead of using entries_, which may be older than what another run has since
  // written. Room is then made by dropping kept entries in key order, not by age: with 2040 kept
  // and 20 added, the first 12 go.
  std::map<Key, Entry> kept = read();
  // The entries of files that changed since are of no use to anyone.
  for (auto it = kept.begin(); it != kept.end();)
    it = it->second.state == state_of(it->first.first) ? std::next(it) : kept.erase(it);
  while (!kept.empty() && kept.size() + added_.size() > kMostEntries) kept.erase(kept.begin());
  // This run's widths replace kept ones under the same key.
  for (const auto& [key, entry] : added_) kept[key] = entry;
  std::string body = "settings\t" + settings_ + "\n";
  size_t written = 0;
  for (const auto& [key, entry] : kept) {
    // Takes effect only when the additions alone exceed the limit, since kept entries were already
    // trimmed to fit.
    if (++written > kMostEntries) break;
    body += "width\t" + entry.state + "\t" + std::to_string(key.second) + "\t" +
            std::to_string(entry.widths.cell_width) + "\t" + std::to_string(entry.widths.char_width) + "\t" +
            key.first + "\n";
  }
  write_cache_record(path_, kFirstLine, body);
  // The merged table takes over for later find() calls, and with added_ empty another save() does
  // nothing until something new is measured.
  entries_ = std::move(kept);
  added_.clear();
}

}  // namespace gemrt

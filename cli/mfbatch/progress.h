// What a run shows while it works: a progress bar on a terminal (files done
// of all, rate, time gone and left), one plain line per file otherwise, only
// failures with --quiet; and the summary at the end.
#pragma once
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

class Progress {
 public:
  Progress(size_t total, bool quiet, std::FILE* stream);
  // One file finished (converted now, found up to date, skipped or failed).
  void file_done(const std::string& status, const std::string& input, const std::string& reason, bool up_to_date);
  // Takes the bar off the terminal.
  void finish();

 private:
  void draw(bool force);
  size_t total_, done_ = 0;
  bool quiet_, terminal_;
  std::FILE* stream_;
  std::chrono::steady_clock::time_point start_, last_draw_;
};

// Counts by kind and status for the summary (and the report).
struct Tally {
  std::map<std::string, std::map<std::string, long>> by_kind;  // kind -> status -> count
  long up_to_date = 0;
  void add(const std::string& kind, const std::string& status) { ++by_kind[kind][status]; }
  void add(const Json& entry) { add(entry.value("kind", "unknown"), entry.value("status", "failed")); }
  long count(const std::string& status) const;
  void merge(const Tally& other) {
    for (const auto& [kind, statuses] : other.by_kind)
      for (const auto& [status, n] : statuses) by_kind[kind][status] += n;
  }
};

// The summary table: converted, skipped and failed by kind.
void print_summary(std::FILE* stream, const Tally& tally, double seconds);

}  // namespace mfbatch

// Reading the previous report in pieces, on several threads.
#include "cli/mfbatch/previous_report.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "cli/mfbatch/report_check.h"
#include "cli/mfbatch/report_split.h"
#include "cli/mfbatch/thread_team.h"

namespace mfbatch {
namespace {

// Entries parsed in one round, shared among the threads: enough that a
// round keeps them busy, few enough to hold (about 1.4 KB each).
constexpr size_t kRoundPerThread = 256;
constexpr size_t kReadPiece = 1 << 20;

struct Outcome {
  bool json = true;     // it parsed
  std::string problem;  // what the check found, "" nothing
  bool current = false;
  size_t job = 0;
  EntryRecord record;
};

class Reader {
 public:
  Reader(bool shard, int threads, const std::function<bool(Json&, size_t&, EntryRecord&)>& current,
         const std::function<void(size_t, EntryRecord&&)>& take)
      : shard_(shard), threads_(std::max(1, threads)), team_(threads_), current_(current), take_(take) {}

  void add(std::string&& text) {
    round_.push_back(std::move(text));
    if (round_.size() >= kRoundPerThread * static_cast<size_t>(threads_)) run_round();
  }

  // The entries still in a round; then what was wrong, first the bytes
  // that are not JSON, else the first entry the check refused.
  void finish() { run_round(); }
  bool not_json() const { return not_json_; }
  const std::string& problem() const { return problem_; }
  // Matching stops (with what was wrong found, or options not the run's).
  bool matching = true;

 private:
  void run_round() {
    if (round_.empty()) return;
    const size_t n = round_.size();
    std::vector<Outcome> outcomes(n);
    team_.for_each(n, [&](size_t i) {
      Outcome& o = outcomes[i];
      Json entry = Json::parse(round_[i], nullptr, false);
      if (entry.is_discarded()) {
        o.json = false;
        return;
      }
      if (!check_report_entry(entry, seen_ + i, shard_, o.problem)) return;
      if (matching) o.current = current_(entry, o.job, o.record);
    });
    for (Outcome& o : outcomes) {
      if (!o.json) not_json_ = true;
      if (!o.problem.empty() && problem_.empty()) problem_ = o.problem;
      if (not_json_ || !problem_.empty()) matching = false;
      if (matching && o.current) take_(o.job, std::move(o.record));
    }
    seen_ += n;
    round_.clear();
  }

  bool shard_;
  int threads_;
  ThreadTeam team_;
  const std::function<bool(Json&, size_t&, EntryRecord&)>& current_;
  const std::function<void(size_t, EntryRecord&&)>& take_;
  std::vector<std::string> round_;
  size_t seen_ = 0;
  bool not_json_ = false;
  std::string problem_;
};

}  // namespace

PreviousRead read_previous_report(const std::string& path, bool shard, const Json& options, int threads,
                                  const std::function<bool(Json&, size_t&, EntryRecord&)>& current,
                                  const std::function<void(size_t, EntryRecord&&)>& take, std::string& problem,
                                  Json* found) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return PreviousRead::Missing;
  Reader reader(shard, threads, current, take);
  ReportSplit split([&](std::string&& text) { reader.add(std::move(text)); });
  // The options come first in every report this program writes: with
  // other options nothing is matched (the entries are still checked).
  std::string head;
  bool options_known = false;
  std::vector<char> piece(kReadPiece);
  bool read_failed = false;
  for (;;) {
    const ssize_t n = ::read(fd, piece.data(), piece.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) read_failed = true;
    if (n <= 0) break;
    if (!options_known) {
      // The report as far as its files list, parsed with the list closed.
      head.append(piece.data(), static_cast<size_t>(n));
      const size_t files = head.find("\"files\": [");
      if (files != std::string::npos || head.size() > (1u << 20)) {
        options_known = true;
        if (files != std::string::npos && !options.is_null()) {
          const Json start = Json::parse(head.substr(0, files) + "\"files\": []}", nullptr, false);
          if (start.is_object() && start.contains("options") && start["options"] != options) reader.matching = false;
        }
        split.feed(head.data(), head.size());
        head.clear();
      }
      continue;
    }
    split.feed(piece.data(), static_cast<size_t>(n));
  }
  ::close(fd);
  if (!head.empty()) split.feed(head.data(), head.size());
  reader.finish();
  std::string rest;
  const bool whole = split.finish(rest) && !read_failed;
  Json document = Json::parse(rest, nullptr, false);
  if (!whole || document.is_discarded() || reader.not_json()) {
    problem = "it is not JSON";
    return PreviousRead::Damaged;
  }
  if (!check_report_frame(document, problem)) return PreviousRead::Damaged;
  if (!reader.problem().empty()) {
    problem = reader.problem();
    return PreviousRead::Damaged;
  }
  // A files list the split did not know by its key (written with escapes)
  // was parsed with the rest: its entries are checked and taken here.
  size_t index = 0;
  for (const Json& entry : document["files"])
    if (!check_report_entry(entry, index++, shard, problem)) return PreviousRead::Damaged;
  const bool same = options.is_null() || document["options"] == options;
  if (found) *found = document["options"];
  for (Json& entry : document["files"]) {
    size_t job = 0;
    EntryRecord record;
    if (same && current(entry, job, record)) take(job, std::move(record));
  }
  return same ? PreviousRead::Read : PreviousRead::OtherOptions;
}

}  // namespace mfbatch

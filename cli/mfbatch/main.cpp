// mfbatch: converts whole trees and archives of GEM files in one run, on
// every core, into a mirrored output tree with a gallery.
//
//   mfbatch -o FOLDER [-j N] [--to LIST] [--size WxH] [--force] [--quiet]
//           [--shard K/N|auto[/N]] [--catalogue FILE.pdf [--per-page 1|4|6|12]] INPUT...
//   mfbatch -o FOLDER --merge [--catalogue FILE.pdf [--per-page 1|4|6|12]]
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <algorithm>
#include <map>
#include <tuple>
#include <string>
#include <thread>
#include <vector>

#include "cli/mfbatch/archive.h"
#include "cli/mfbatch/catalogue.h"
#include "cli/mfbatch/convert.h"
#include "cli/mfbatch/entry_record.h"
#include "cli/mfbatch/entry_spool.h"
#include "cli/mfbatch/gallery.h"
#include "cli/mfbatch/mfbatch_options.h"
#include "cli/mfbatch/pool.h"
#include "cli/mfbatch/previous_report.h"
#include "cli/mfbatch/progress.h"
#include "cli/mfbatch/report.h"
#include "cli/mfbatch/scan.h"
#include "dos/output_file.h"
#include "cmdline/about.h"

namespace mfbatch {
namespace {

// Turns the parsed command line into a conversion run or a merge of shard reports, and gives the
// exit status. A run scans the inputs into jobs, keeps those of its own shard, reuses entries of
// the last report that still hold and hands the rest to run_pool. Results come back as JSON text
// and are stored under the job's scan index, so the report's order does not depend on which worker
// finishes first. An unsharded run ends with the gallery and report.json; a sharded one ends with
// its own report instead, and merge joins those reports once all shards have run.
bool make_path(const std::string& path, std::string& error) {
  std::string at;
  // The index runs one past the end so that the last component is made too: "/out/a" gives "",
  // "/out" and "/out/a", and the empty prefix before the leading slash is passed over.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/') continue;
    at = path.substr(0, i);
    if (at.empty()) continue;
    if (::mkdir(at.c_str(), 0777) != 0 && errno != EEXIST) {
      error = "cannot make the folder " + at + ": " + std::strerror(errno);
      return false;
    }
  }
  // EEXIST was accepted above, and it is also what mkdir gives for a plain file of that name, so
  // the final path is checked to be a folder.
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    error = path + " is not a folder";
    return false;
  }
  return true;
}

// A file's bytes, at most `limit` of them.
bool read_file(const std::string& path, size_t limit, std::vector<uint8_t>& data, std::string& error) {
  data.clear();
  // O_NONBLOCK keeps the open from hanging on a FIFO that nobody writes to.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = std::string("cannot open: ") + std::strerror(errno);
    return false;
  }
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::string("cannot read: ") + std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // Checked before the chunk is added, so data never grows past the limit; a file of exactly
    // that many bytes still passes.
    if (data.size() + static_cast<size_t>(n) > limit) {
      error = "larger than " + std::to_string(limit >> 20) + " MB";
      ::close(fd);
      return false;
    }
    data.insert(data.end(), chunk, chunk + n);
  }
  ::close(fd);
  return true;
}

// Which share of the run a job belongs to: by its output name, so that a
// file keeps its share when others are added or removed.
int share_of(const Job& job, int shards) {
  uint64_t hash = 1469598103934665603ULL;
  for (char c : job.folder + "/" + job.base) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ULL;
  }
  return static_cast<int>(hash % static_cast<uint64_t>(shards)) + 1;
}

// Whether the previous run's entry still stands for the job: made with the
// same options from the same file, every output there and no older than
// the input.
bool still_current(const Json& previous, const Job& job, const std::string& root) {
  if (!previous.is_object() || previous.value("status", "") != "converted") return false;
  if (previous.value("size", -1LL) != job.size) return false;
  bool all = true;
  const auto check = [&](const Json& value) {
    if (!value.is_string()) return;
    // Empty is what a file renamed but not yet on the disk may become in a
    // crash: never taken for a finished output.
    struct stat st;
    if (::stat((root + "/" + value.get<std::string>()).c_str(), &st) != 0 || st.st_size == 0) {
      all = false;
      return;
    }
    const long long t = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    if (t < job.mtime_ns) all = false;
  };
  const Json outputs = previous.value("outputs", Json::object());
  for (const auto& [key, value] : outputs.items()) {
    // An output kind may hold one path or a list of them; each path is relative to the root.
    if (value.is_array())
      for (const Json& v : value) check(v);
    else
      check(value);
  }
  return all;
}

// Must join the same three values in the same order as job_key, or no earlier entry is ever found
// and everything is converted again.
std::string previous_key(const Json& entry) {
  return entry.value("input", "") + '\n' + entry.value("folder", "") + '\n' + entry.value("name", "");
}

std::string job_key(const Job& job) { return job.shown + '\n' + job.folder + '\n' + job.base; }

int fail(const std::string& message) {
  std::fprintf(stderr, "mfbatch: %s\n", message.c_str());
  return 1;
}

// The outputs are not synced one by one: a sync per file costs more than
// the conversion. A crash may then leave an output empty, which the next run
// takes for missing (still_current); the report itself is synced.
bool write_synced_report(const std::string& path, const Json& options, const EntrySpool& entries, int shard,
                         int shards, std::string& error) {
  output_set_sync_each(true);
  const bool written = write_report(path, options, entries, shard, shards, error);
  output_set_sync_each(false);
  return written;
}

// Files handed to a worker at a time: neighbours, mostly of one folder.
constexpr size_t kNeighbours = 32;

int worker_count(const CommandLine& cl) {
  return cl.jobs ? cl.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

// The catalogue reads every entry at once, from the spool.
bool write_catalogue_of(const CommandLine& cl, const Json& options, const EntrySpool& entries, std::string& error) {
  std::vector<Json> all(entries.count());
  for (size_t i = 0; i < all.size(); ++i)
    if (!entries.entry(i, all[i])) {
      error = "cannot write " + cl.catalogue + ": its entries cannot be read back";
      return false;
    }
  return write_catalogue(cl.output, options, all, cl.catalogue, cl.per_page, error);
}

// The report is written even when the gallery or the catalogue cannot be:
// it is the run's record, and what a re-run starts from.
bool finish_tree(const CommandLine& cl, const Json& options, EntrySpool& entries, std::string& error) {
  const std::string& root = cl.output;
  if (!entries.flush() || !entries.problem().empty()) {
    error = "cannot write " + root + "/" + kIndexName + ": " + entries.problem() + "; cannot write " + root + "/" +
            kReportName + ": " + entries.problem();
    return false;
  }
  std::string gallery_error, catalogue_error, report_error;
  const bool gallery = write_gallery(root, entries, gallery_error, worker_count(cl));
  const bool catalogue = cl.catalogue.empty() || write_catalogue_of(cl, options, entries, catalogue_error);
  const bool report = write_synced_report(root + "/" + kReportName, options, entries, 0, 0, report_error);
  error.clear();
  for (const std::string* e : {&gallery_error, &catalogue_error, &report_error})
    if (!e->empty()) error += (error.empty() ? "" : "; ") + *e;
  return gallery && catalogue && report;
}

int merge(const CommandLine& cl) {
  // Every shard's report of one division of the run, all shards present,
  // each read twice in pieces: for the places of its entries in the whole
  // run, then for the entries themselves in that order.
  DIR* dir = ::opendir(cl.output.c_str());
  if (!dir) return fail("cannot read " + cl.output + ": " + std::strerror(errno));
  std::vector<std::string> names;
  while (struct dirent* e = ::readdir(dir)) {
    int k = 0, n = 0;
    if (shard_report_name(e->d_name, k, n)) names.emplace_back(e->d_name);
  }
  ::closedir(dir);
  struct Shard {
    std::string path;
    bool read = false;
    Json options;
    std::vector<uint64_t> orders;  // each entry's "order", in the report's order
  };
  std::map<int, std::map<int, Shard>> by_division;
  std::string damaged;
  const int threads = worker_count(cl);
  for (const std::string& name : names) {
    int k = 0, n = 0;
    shard_report_name(name, k, n);
    Shard& shard = by_division[n][k];
    shard.path = cl.output + "/" + name;
    std::string problem;
    const auto order = [](Json& entry, size_t& job, EntryRecord&) {
      job = entry["order"].get<size_t>();
      return true;
    };
    const PreviousRead read = read_previous_report(
        shard.path, true, Json(), threads, order, [&](size_t at, EntryRecord&&) { shard.orders.push_back(at); },
        problem, &shard.options);
    shard.read = read == PreviousRead::Read;
    if (read == PreviousRead::Damaged && damaged.empty()) damaged = "cannot merge " + shard.path + ": " + problem;
  }
  if (!damaged.empty()) return fail(damaged);
  if (by_division.size() != 1)
    return fail(by_division.empty() ? "no shard reports in " + cl.output
                                    : "shard reports of more than one division in " + cl.output);
  auto& [shards, reports] = *by_division.begin();
  Json options;
  // Each entry's place in the merged report: by its order in the whole run,
  // entries of one order in the shards' order.
  std::vector<std::tuple<uint64_t, int, uint32_t>> places;
  for (int k = 1; k <= shards; ++k) {
    auto found = reports.find(k);
    if (found == reports.end() || !found->second.read)
      return fail("shard " + std::to_string(k) + " of " + std::to_string(shards) + " has no readable report");
    if (k == 1) options = found->second.options;
    if (found->second.options != options) return fail("the shards were made with different options");
    const std::vector<uint64_t>& orders = found->second.orders;
    for (size_t i = 0; i < orders.size(); ++i) places.emplace_back(orders[i], k, static_cast<uint32_t>(i));
  }
  std::sort(places.begin(), places.end());
  std::map<int, std::vector<uint32_t>> place;  // by shard, by entry
  for (int k = 1; k <= shards; ++k) place[k].resize(reports[k].orders.size());
  for (size_t p = 0; p < places.size(); ++p) place[std::get<1>(places[p])][std::get<2>(places[p])] = static_cast<uint32_t>(p);
  EntrySpool entries;
  std::string error;
  if (!entries.open(cl.output, places.size(), error)) return fail(error);
  places.clear();
  for (int k = 1; k <= shards; ++k) {
    size_t i = 0;
    const auto record = [](Json& entry, size_t& job, EntryRecord& r) {
      entry.erase("order");
      r = entry_record(entry);
      job = 0;
      return true;
    };
    std::string problem;
    const std::vector<uint32_t>& at = place[k];
    const PreviousRead read = read_previous_report(
        reports[k].path, true, options, threads, record,
        [&](size_t, EntryRecord&& r) {
          if (i < at.size()) entries.put(at[i], std::move(r));
          ++i;
        },
        problem);
    if (read != PreviousRead::Read || i != at.size())
      return fail("cannot merge " + reports[k].path + ": " + (problem.empty() ? "it changed while it was read" : problem));
  }
  const Tally tally = entries.tally();
  if (!finish_tree(cl, options, entries, error)) return fail(error);
  if (!cl.quiet) print_summary(stderr, tally, 0);
  return tally.count("failed") ? 1 : 0;
}

int run(const CommandLine& cl) {
  const auto started = std::chrono::steady_clock::now();
  std::string error;
  if (!make_path(cl.output, error)) return fail(error);
  if (!cl.shard_found.empty() && !cl.quiet) std::fprintf(stderr, "mfbatch: %s\n", cl.shard_found.c_str());
  Settings settings = cl.settings;
  settings.root = cl.output;

  ScanResult scan = scan_inputs(cl.inputs, cl.output, worker_count(cl));
  for (const std::string& e : scan.errors) std::fprintf(stderr, "mfbatch: %s\n", e.c_str());

  std::vector<size_t> mine;  // the jobs of this run (of this shard)
  for (size_t i = 0; i < scan.jobs.size(); ++i)
    if (!cl.shards || share_of(scan.jobs[i], cl.shards) == cl.shard) mine.push_back(i);
  // Each job's place among them, which orders the report.
  std::vector<uint32_t> place(scan.jobs.size());
  for (size_t k = 0; k < mine.size(); ++k) place[mine[k]] = static_cast<uint32_t>(k);

  Json options;
  options["to"] = cl.to;
  options["size"] = {settings.width, settings.height};
  const std::string report_path = cl.output + "/" + report_name(cl.shard, cl.shards);

  EntrySpool entries;
  if (!entries.open(cl.output, mine.size(), error)) return fail(error);
  // An entry as the report holds it: a shard's with its place in the whole run.
  const auto record_of = [&](size_t i, Json&& entry) {
    if (cl.shards) entry["order"] = i;
    return entry_record(entry);
  };
  Tally tally;
  Progress progress(mine.size(), cl.quiet, stderr);
  const auto done = [&](size_t i, EntryRecord&& record, bool up_to_date) {
    tally.add(record.kind, record.status);
    progress.file_done(record.status, record.input, record.reason, up_to_date);
    entries.put(place[i], std::move(record));
  };

  // What the last run's report holds that is still current.
  std::vector<char> up_to_date(scan.jobs.size(), 0);
  if (!cl.force) {
    // The jobs by the hash of their key, to find an entry's.
    std::vector<std::pair<size_t, uint32_t>> by_key;
    by_key.reserve(mine.size());
    for (size_t i : mine) by_key.emplace_back(std::hash<std::string>{}(job_key(scan.jobs[i])), static_cast<uint32_t>(i));
    std::sort(by_key.begin(), by_key.end());
    const auto current = [&](Json& entry, size_t& job, EntryRecord& record) {
      const std::string key = previous_key(entry);
      const size_t hash = std::hash<std::string>{}(key);
      for (auto at = std::lower_bound(by_key.begin(), by_key.end(), std::make_pair(hash, uint32_t{0}));
           at != by_key.end() && at->first == hash; ++at) {
        const Job& candidate = scan.jobs[at->second];
        if (job_key(candidate) != key) continue;
        if (!still_current(entry, candidate, cl.output)) return false;
        entry.erase("order");
        job = at->second;
        record = record_of(job, std::move(entry));
        return true;
      }
      return false;
    };
    Tally kept;
    std::vector<uint32_t> kept_jobs;
    const auto take = [&](size_t job, EntryRecord&& record) {
      if (up_to_date[job]) return;  // an entry the report gives twice
      up_to_date[job] = 1;
      kept.add(record.kind, record.status);
      kept_jobs.push_back(static_cast<uint32_t>(job));
      entries.put(place[job], std::move(record));
    };
    std::string problem;
    const PreviousRead read =
        read_previous_report(report_path, cl.shards != 0, options, worker_count(cl), current, take, problem);
    if (read == PreviousRead::Damaged)
      std::fprintf(stderr, "mfbatch: %s is damaged (%s): it is not used, every file is made again\n",
                   report_path.c_str(), problem.c_str());
    if (read == PreviousRead::Read) {
      tally.merge(kept);
      tally.up_to_date = static_cast<long>(kept_jobs.size());
      for (uint32_t job : kept_jobs) progress.file_done("converted", scan.jobs[job].shown, "", true);
    } else {
      entries.clear();
      std::fill(up_to_date.begin(), up_to_date.end(), 0);
    }
  }

  std::vector<size_t> to_do;
  for (size_t i : mine) {
    const Job& job = scan.jobs[i];
    if (up_to_date[i]) continue;
    if (!job.problem.empty())
      done(i, record_of(i, failed_entry(job, job.problem)), false);
    else
      to_do.push_back(i);
  }

  ArchiveReader archives;  // each worker's own, opened after the fork
  const auto convert_one = [&](size_t i) -> std::string {
    const Job& job = scan.jobs[i];
    std::vector<uint8_t> data;
    std::string why;
    const bool read = job.member < 0 ? read_file(job.host_path, kLargestInput, data, why)
                                     : archives.read(job.host_path, job.member, kLargestInput, data, why);
    return encode_record(record_of(i, read ? convert(job, data, settings) : failed_entry(job, why)));
  };
  const auto take = [&](size_t i, std::string&& bytes) {
    EntryRecord record;
    if (!decode_record(bytes, record)) record = record_of(i, failed_entry(scan.jobs[i], "the converter's result was lost"));
    done(i, std::move(record), false);
  };
  const auto crashed = [&](size_t i, const std::string& why) {
    return encode_record(record_of(i, failed_entry(scan.jobs[i], why)));
  };
  if (!to_do.empty()) {
    // The workers are forked with what the spool gathered written out.
    entries.flush();
    run_pool(to_do, worker_count(cl), convert_one, take, crashed, kNeighbours);
  }
  progress.finish();

  int status = tally.count("failed") || !scan.errors.empty() ? 1 : 0;
  if (cl.shards) {
    if (!entries.flush() || !entries.problem().empty())
      status = fail("cannot write " + report_path + ": " + entries.problem());
    else if (!write_synced_report(report_path, options, entries, cl.shard, cl.shards, error))
      status = fail(error);
  } else if (!finish_tree(cl, options, entries, error)) {
    status = fail(error);
  }
  if (!cl.quiet) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    print_summary(stderr, tally, seconds);
  }
  return status;
}

}  // namespace
}  // namespace mfbatch

int main(int argc, char** argv) {
  mfbatch::CommandLine cl;
  std::string error;
  if (!mfbatch::parse_command_line(argc, argv, cl, error)) {
    std::fprintf(stderr, "mfbatch: %s\n%s", error.c_str(), gemkit_usage_text);
    // Status 2 is for a command line that cannot be used, 1 for a run with failures.
    return 2;
  }
  if (cl.help) {
    const int shown = gemkit_print_help();
    return finish_standard_output("mfbatch") && shown == 0 ? 0 : 1;
  }
  if (cl.version) {
    const int shown = gemkit_print_version("mfbatch");
    return finish_standard_output("mfbatch") && shown == 0 ? 0 : 1;
  }
  output_set_sync_each(false);
  output_set_host_names(true);
  return cl.merge ? mfbatch::merge(cl) : mfbatch::run(cl);
}

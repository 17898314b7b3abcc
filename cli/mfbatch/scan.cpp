// Walking folders and archives into jobs, and naming their outputs.
#include "cli/mfbatch/scan.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <set>
#include <string_view>

#include "cli/mfbatch/archive.h"
#include "cli/mfbatch/run_files.h"
#include "cli/mfbatch/safe_name.h"
#include "cli/mfbatch/thread_team.h"

namespace mfbatch {

const char* const kOutputSuffixes[] = {"",     ".png", ".svg",  ".pdf", ".list.txt", ".c",
                                       ".pas", ".txt", ".html", nullptr};

namespace {

long long mtime_of(const struct stat& st) {
  return static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
}

// The names taken in each output folder, keyed as a case-blind file system
// sees them; a raw input path maps to one safe name once chosen.
class Namer {
 public:
  // The safe, unique name of folder `raw` inside output folder `parent`.
  std::string folder(const std::string& parent, const std::string& raw) {
    auto key = std::make_pair(parent, raw);
    auto found = folders_.find(key);
    if (found != folders_.end()) return found->second;
    const std::string safe = safe_component(name_as_utf8(raw));
    std::string name = safe;
    for (int n = 2; taken(parent, name, false); ++n) name = numbered(safe, n);
    taken_[parent].plain.insert(clash_key(name));
    folders_[key] = name;
    return name;
  }
  // The unique output base of a file named `raw` in output folder `parent`.
  std::string file(const std::string& parent, const std::string& raw) {
    const std::string safe = safe_component(name_as_utf8(raw));
    std::string name = safe;
    for (int n = 2; taken(parent, name, true); ++n) name = numbered(safe, n);
    taken_[parent].bases.insert(clash_key(name));
    return name;
  }

 private:
  // A folder's names: a file's base stands for itself with every output
  // suffix (kept once, not once per suffix: at archive scale these sets
  // are most of the walk's memory); a folder's name for itself alone.
  struct Names {
    std::set<std::string, std::less<>> bases, plain;
    // Whether the key `key` names something taken.
    bool has(std::string_view key) const {
      if (plain.count(key)) return true;
      for (int k = 0; kOutputSuffixes[k]; ++k) {
        const std::string_view suffix = kOutputSuffixes[k];
        if (key.ends_with(suffix) && bases.count(key.substr(0, key.size() - suffix.size()))) return true;
      }
      return false;
    }
  };
  bool taken(const std::string& parent, const std::string& name, bool with_suffixes) {
    const Names& names = taken_[parent];
    // At the root the run's own files are taken before any input.
    const auto is_taken = [&](const std::string& n) {
      return names.has(clash_key(n)) || (parent.empty() && is_run_file_name(n));
    };
    if (!with_suffixes) return is_taken(name);
    for (int k = 0; kOutputSuffixes[k]; ++k)
      if (is_taken(name + kOutputSuffixes[k])) return true;
    return false;
  }
  std::map<std::string, Names> taken_;
  std::map<std::pair<std::string, std::string>, std::string> folders_;
};

std::string join(const std::string& folder, const std::string& name) {
  return folder.empty() ? name : folder + "/" + name;
}

std::string last_component(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  const size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Inputs such as "/", "." or "dir/.." have no usable name of their own and are called "input".
  return name.empty() || name == "." || name == ".." ? std::string("input") : name;
}

// What the walk needs to know of an entry before naming it, found by
// system calls that any thread may make.
struct Probe {
  int lstat_error = 0;
  struct stat st = {};  // through a symbolic link; st_mode 0 for a dangling one
  bool link = false;
  int open_error = -1;  // a regular file's: 0 when it opened
  uint8_t head[8] = {};
  size_t got = 0;  // bytes of head read
};

void probe(const std::string& host, Probe& p) {
  if (::lstat(host.c_str(), &p.st) != 0) {
    p.lstat_error = errno;
    return;
  }
  p.link = S_ISLNK(p.st.st_mode);
  if (p.link && ::stat(host.c_str(), &p.st) != 0) p.st.st_mode = 0;  // dangling
  if (!S_ISREG(p.st.st_mode)) return;
  const int fd = ::open(host.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    p.open_error = errno;
    return;
  }
  p.open_error = 0;
  const ssize_t n = ::read(fd, p.head, sizeof p.head);
  p.got = n > 0 ? static_cast<size_t>(n) : 0;
  ::close(fd);
}

Probe probed(const std::string& host) {
  Probe p;
  probe(host, p);
  return p;
}

struct Walker {
  explicit Walker(int threads) : team(threads) {}
  ThreadTeam team;
  Namer namer;
  ScanResult result;
  dev_t skip_dev = 0;
  ino_t skip_ino = 0;
  bool have_skip = false;

  // A file (or archive) at `host`, named `raw` in output folder `folder`,
  // shown as `shown`.
  void add_file(const std::string& host, const std::string& raw, const std::string& folder,
                const std::string& shown, const Probe& probe) {
    if (probe.open_error == 0 && looks_like_archive(probe.head, probe.got)) {
      add_archive(host, raw, folder, shown, probe.st);
      return;
    }
    Job job = file_job(host, raw, folder, shown, probe.st);
    if (probe.open_error) job.problem = std::string("cannot open: ") + std::strerror(probe.open_error);
    result.jobs.push_back(std::move(job));
  }

  // The job of whatever the walk finds at `host`, named `raw` in output
  // folder `folder`: its output name is taken here, once.
  Job entry_job(const std::string& host, const std::string& raw, const std::string& folder,
                const std::string& shown) {
    Job job;
    job.shown = shown;
    job.host_path = host;
    job.folder = folder;
    job.name = name_as_utf8(raw);
    job.base = namer.file(folder, raw);
    return job;
  }

  // The job of a whole file on the host.
  Job file_job(const std::string& host, const std::string& raw, const std::string& folder,
               const std::string& shown, const struct stat& st) {
    Job job = entry_job(host, raw, folder, shown);
    job.size = st.st_size;
    job.mtime_ns = mtime_of(st);
    return job;
  }

  void add_archive(const std::string& host, const std::string& raw, const std::string& folder,
                   const std::string& shown, const struct stat& st) {
    // The archive's name is taken as a folder before its members are named, because their output
    // names are unique only within their folder.
    const std::string archive_folder = join(folder, namer.folder(folder, raw));
    std::vector<ArchiveMember> members;
    std::string error;
    const bool listed = list_archive(host, members, error);
    // The member folders as output folders, each named once.
    std::map<std::string, std::string> folder_of;
    for (const ArchiveMember& m : members) {
      if (!m.regular) continue;
      std::vector<std::string> parts = split_member_path(m.path);
      // Guards `parts.back()` below: a path made only of separators and dots has no parts.
      if (parts.empty()) continue;
      std::string out = archive_folder, inside;
      // Stops before the last part, which is the file. For "DOCS\A.GEM" in X.ZIP, `out` ends as
      // "X.ZIP/DOCS" and the job is shown as "X.ZIP:DOCS/A.GEM".
      for (size_t i = 0; i + 1 < parts.size(); ++i) {
        out = join(out, namer.folder(out, parts[i]));
        inside = join(inside, name_as_utf8(parts[i]));
      }
      Job job = entry_job(host, parts.back(), out,
                          shown + ":" + join(inside, name_as_utf8(parts.back())));
      job.member = m.index;
      job.size = m.size;
      job.mtime_ns = mtime_of(st);
      result.jobs.push_back(std::move(job));
    }
    // The archive's name already belongs to its folder, so this job gets a numbered base, such as
    // "X~2.ZIP" for X.ZIP.
    if (!listed) {
      // What could be listed is converted; the archive itself fails.
      Job job = file_job(host, raw, folder, shown, st);
      job.problem = "cannot read the archive: " + error;
      result.jobs.push_back(std::move(job));
    }
  }

  void add_folder(const std::string& host, const std::string& out, const std::string& shown) {
    DIR* dir = ::opendir(host.c_str());
    if (!dir) {
      Job job;
      job.shown = shown;
      job.host_path = host;
      job.folder = out;
      job.name = shown;
      job.base = namer.file(out, ".folder");
      job.problem = std::string("cannot read the folder: ") + std::strerror(errno);
      result.jobs.push_back(std::move(job));
      return;
    }
    std::vector<std::string> names;
    while (struct dirent* e = ::readdir(dir)) {
      if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
      names.emplace_back(e->d_name);
    }
    ::closedir(dir);
    std::sort(names.begin(), names.end());
    // What each entry is, looked at on every thread of the team: at archive
    // scale the walk's system calls were most of the run's serial time.
    std::vector<Probe> probes(names.size());
    team.for_each(names.size(), [&](size_t k) { probe(host + "/" + names[k], probes[k]); });
    for (size_t k = 0; k < names.size(); ++k)
      add_entry(host + "/" + names[k], names[k], out, join(shown, name_as_utf8(names[k])), probes[k]);
  }

  // Anything found below a folder (or named as an input).
  void add_entry(const std::string& host, const std::string& raw, const std::string& folder,
                 const std::string& shown, const Probe& found) {
    if (found.lstat_error) {
      result.errors.push_back(shown + ": " + std::strerror(found.lstat_error));
      return;
    }
    const struct stat& st = found.st;
    const bool link = found.link;
    if (have_skip && st.st_dev == skip_dev && st.st_ino == skip_ino) return;
    if (S_ISDIR(st.st_mode) && !link) {
      add_folder(host, join(folder, namer.folder(folder, raw)), shown);
    } else if (S_ISREG(st.st_mode)) {
      add_file(host, raw, folder, shown, found);
    } else {
      Job job = entry_job(host, raw, folder, shown);
      job.not_regular = true;
      job.problem = S_ISDIR(st.st_mode) ? "a link to a folder (not followed)"
                    : st.st_mode == 0   ? "a link to nothing"
                                        : "not a regular file";
      result.jobs.push_back(std::move(job));
    }
  }
};

}  // namespace

ScanResult scan_inputs(const std::vector<std::string>& inputs, const std::string& skip_folder, int threads) {
  Walker walker(threads);
  struct stat st;
  if (!skip_folder.empty() && ::stat(skip_folder.c_str(), &st) == 0) {
    walker.have_skip = true;
    walker.skip_dev = st.st_dev;
    walker.skip_ino = st.st_ino;
  }
  for (const std::string& input : inputs) {
    struct stat top;
    if (::stat(input.c_str(), &top) != 0) {
      walker.result.errors.push_back(input + ": " + std::strerror(errno));
      continue;
    }
    std::string host = input;
    while (host.size() > 1 && host.back() == '/') host.pop_back();
    const std::string raw = last_component(host);
    // A folder named as an input is entered even through a link.
    if (S_ISDIR(top.st_mode))
      walker.add_folder(host, walker.namer.folder("", raw), name_as_utf8(raw));
    else
      walker.add_entry(host, raw, "", name_as_utf8(raw), probed(host));
  }
  return std::move(walker.result);
}

}  // namespace mfbatch

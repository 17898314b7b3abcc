// Host mapping of DOS paths.
//
// A DOS name is `[drive:][\]component\component...`. Each drive letter maps
// onto a host directory: drive C: is the host root unless configured through
// dos_set_drive_root or the environment variable GEMKIT_DRIVE_<letter>
// (e.g. GEMKIT_DRIVE_C=/srv/dos). `\` and `/` both separate components. A
// relative name is taken relative to the host current directory when that
// lies inside the drive's root, else relative to the drive's root. A
// component that does not exist with its exact case is looked up by its
// DOS name (the 8.3 name in any case, or the alias of a host name DOS
// cannot hold: dos/short_names.h) in its directory, as DOS would find it.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <cstdlib>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_internal.h"
#include "dos/short_names.h"

namespace {

struct DriveTable {
  std::string root[26];
  bool configured[26] = {};
};

DriveTable& drives() {
  static DriveTable table;
  return table;
}

int drive_index(char letter) {
  int c = std::toupper(static_cast<unsigned char>(letter));
  if (c < 'A' || c > 'Z') return -1;
  return c - 'A';
}

std::string host_cwd() {
  char buf[4096];
  if (!getcwd(buf, sizeof buf)) return "/";
  return buf;
}

// A drive's root as given, made absolute against the current directory.
std::string absolute_host(const std::string& dir) {
  return dir[0] == '/' ? dir : host_cwd() + "/" + dir;
}

// The host directory of a drive; empty when the drive does not exist.
std::string drive_root(int index) {
  DriveTable& t = drives();
  if (!t.configured[index]) {
    t.configured[index] = true;
    std::string var = "GEMKIT_DRIVE_";
    var += static_cast<char>('A' + index);
    const char* env = std::getenv(var.c_str());
    if (env && *env) {
      t.root[index] = absolute_host(env);
    } else if (index == 2) {
      t.root[index] = "/";
    }
  }
  return t.root[index];
}

// Normalised absolute host path: no trailing slash (except "/"), no empty,
// "." or ".." components.
std::vector<std::string> split_host(const std::string& path) {
  std::vector<std::string> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find('/', i);
    if (j == std::string::npos) j = path.size();
    std::string part = path.substr(i, j - i);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  return parts;
}

std::string join_host(const std::vector<std::string>& parts, size_t count) {
  std::string out;
  for (size_t i = 0; i < count && i < parts.size(); ++i) out += "/" + parts[i];
  return out.empty() ? "/" : out;
}

bool starts_with_components(const std::vector<std::string>& path,
                            const std::vector<std::string>& prefix) {
  if (prefix.size() > path.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (path[i] != prefix[i]) return false;
  return true;
}

// `name` inside `dir` as it exists on the host: the exact name when it
// exists, else the entry whose DOS name it is in any case (its 8.3 name or
// its alias, dos/short_names.h), else the entry equal to it ignoring case
// (a long host name given in a DOS path), else `name`.
std::string find_component(const std::string& dir, const std::string& name) {
  std::string exact = (dir == "/" ? "" : dir) + "/" + name;
  struct stat st;
  if (lstat(exact.c_str(), &st) == 0) return name;
  const std::string by_dos_name = dos_host_name(dir, name);
  if (!by_dos_name.empty()) return by_dos_name;
  const std::string any_case = host_name_any_case(dir, name);
  return any_case.empty() ? name : any_case;
}

}  // namespace

void dos_set_drive_root(char drive, const std::string& host_dir) {
  int index = drive_index(drive);
  if (index < 0) return;
  drives().configured[index] = true;
  drives().root[index] = host_dir.empty() ? "" : absolute_host(host_dir);
}

// The drive that holds the host current directory: the configured drive with
// the longest root that contains it, else C:.
int dos_current_drive_index() {
  std::vector<std::string> cwd = split_host(host_cwd());
  int best = 2;
  size_t best_len = 0;
  bool found = false;
  for (int i = 0; i < 26; ++i) {
    std::string root = drive_root(i);
    if (root.empty()) continue;
    std::vector<std::string> r = split_host(root);
    if (starts_with_components(cwd, r) && (!found || r.size() > best_len)) {
      best = i;
      best_len = r.size();
      found = true;
    }
  }
  return best;
}

// The current directory of a drive, relative to its root, as host
// components; false when the drive does not exist.
bool dos_drive_current_dir(int index, std::vector<std::string>& relative) {
  std::string root = drive_root(index);
  if (root.empty()) return false;
  std::vector<std::string> r = split_host(root);
  std::vector<std::string> cwd = split_host(host_cwd());
  relative.clear();
  if (starts_with_components(cwd, r))
    relative.assign(cwd.begin() + static_cast<long>(r.size()), cwd.end());
  return true;
}

namespace {

bool is_directory(const std::string& host) {
  struct stat st;
  return stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool exists(const std::string& host) {
  struct stat st;
  return lstat(host.c_str(), &st) == 0;
}

// `name` as a DOS name: drive, folders, case-insensitive lookup; empty
// when it cannot name a file.
std::string map_dos_name(const std::string& name) {
  int index = dos_current_drive_index();
  size_t pos = 0;
  if (name.size() >= 2 && name[1] == ':') {
    index = drive_index(name[0]);
    if (index < 0) return "";
    pos = 2;
  }
  std::string root = drive_root(index);
  if (root.empty()) return "";
  std::vector<std::string> root_parts = split_host(root);

  std::vector<std::string> parts = root_parts;
  bool absolute = pos < name.size() && (name[pos] == '\\' || name[pos] == '/');
  if (!absolute) {
    std::vector<std::string> relative;
    dos_drive_current_dir(index, relative);
    parts.insert(parts.end(), relative.begin(), relative.end());
  }

  // Whether what was named last must be a folder: it stands before a
  // separator (`X.GEM\`, `X.GEM\.`, `X.GEM\..\Y`).
  bool named = false;
  size_t i = pos;
  while (i <= name.size()) {
    size_t j = name.find_first_of("\\/", i);
    if (j == std::string::npos) j = name.size();
    std::string part = name.substr(i, j - i);
    if (part == "..") {
      // Never above the drive's root, as DOS stops at the root directory.
      if (parts.size() > root_parts.size()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(find_component(join_host(parts, parts.size()), part));
      named = true;
    }
    if (j < name.size() && named) {
      // A file is no folder: nothing lies behind it.
      const std::string so_far = join_host(parts, parts.size());
      if (!is_directory(so_far) && (exists(so_far) || j + 1 >= name.size())) return "";
      named = false;
    }
    i = j + 1;
  }
  return join_host(parts, parts.size());
}

// A name the host would take for a new file: no drive, no `\`, not ending
// in a separator, in a folder that exists.
bool new_host_file(const std::string& name) {
  if (name.empty() || name.back() == '/' || name.find('\\') != std::string::npos ||
      (name.size() >= 2 && name[1] == ':'))
    return false;
  const size_t slash = name.find_last_of('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
  const std::string last = name.substr(slash == std::string::npos ? 0 : slash + 1);
  return last != "." && last != ".." && is_directory(folder);
}

}  // namespace

std::string dos_path_to_host(const char* dos_name) {
  if (!dos_name) return "";
  const std::string name = dos_name;
  // A host path of an existing file is that file; else the DOS name when
  // it finds one; else a new file where the host would put it.
  if (!name.empty() && exists(name)) return name;
  const std::string mapped = map_dos_name(name);
  if (!mapped.empty() && exists(mapped)) return mapped;
  if (new_host_file(name)) return name;
  return mapped;
}

std::string host_path_to_dos(const std::string& host_path) {
  std::string absolute = host_path;
  if (absolute.empty() || absolute[0] != '/') absolute = host_cwd() + "/" + absolute;
  std::vector<std::string> parts = split_host(absolute);
  int best = -1;
  size_t best_len = 0;
  for (int i = 0; i < 26; ++i) {
    std::string root = drive_root(i);
    if (root.empty()) continue;
    std::vector<std::string> r = split_host(root);
    if (starts_with_components(parts, r) && (best < 0 || r.size() > best_len)) {
      best = i;
      best_len = r.size();
    }
  }
  if (best < 0) return "";
  std::string out;
  out += static_cast<char>('A' + best);
  out += ":\\";
  for (size_t i = best_len; i < parts.size(); ++i) {
    if (i > best_len) out += '\\';
    out += parts[i];
  }
  return out;
}

std::string dos_command_line_path(const std::string& name) {
  if (name.empty()) return "";
  return dos_path_to_host(name.c_str());
}

int dos_open_named_input(const std::string& name, std::string& host_path, std::string& error) {
  host_path = dos_command_line_path(name);
  if (host_path.empty()) {
    error = "cannot open " + name + ": " + (name.empty() ? std::strerror(ENOENT) : "path not found");
    return -1;
  }
  const int fd = open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    error = "cannot open " + name + ": " + std::strerror(errno);
    return -1;
  }
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    error = "cannot read " + name + ": not a regular file" +
            (S_ISDIR(st.st_mode) ? " (a folder)" : S_ISFIFO(st.st_mode) ? " (a pipe)" : "");
    return -1;
  }
  const int flags = fcntl(fd, F_GETFL);
  if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  return fd;
}

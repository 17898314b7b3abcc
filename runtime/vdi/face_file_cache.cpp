#include "runtime/vdi/face_file_cache.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace gemrt {

namespace {

constexpr std::string_view kFirstLine = "gemkit face files 1";
constexpr size_t kLargestRecord = 1u << 20;

// FNV-1a: enough to tell a torn or edited record, not a guard against intent
// (the record is the user's own, in the user's own folder).
uint64_t checksum(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (const unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  return h;
}

std::string hex64(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// What a change to the path would change: its time, size and inode, or
// "absent".
std::string state_of(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "absent";
  char text[96];
  std::snprintf(text, sizeof text, "%lld.%09ld %lld %llu", static_cast<long long>(st.st_mtim.tv_sec),
                static_cast<long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_size),
                static_cast<unsigned long long>(st.st_ino));
  return text;
}

bool one_line(const std::string& s) { return s.find_first_of("\n\t") == std::string::npos; }

bool read_all(const std::string& path, std::string& text) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  char block[16384];
  ssize_t n;
  while ((n = ::read(fd, block, sizeof block)) > 0 && text.size() <= kLargestRecord) text.append(block, n);
  ::close(fd);
  return n == 0 && text.size() <= kLargestRecord;
}

bool write_all(int fd, std::string_view text) {
  while (!text.empty()) {
    const ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

}  // namespace

std::string face_cache_path() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/gemkit/face-files";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/gemkit/face-files";
  return "";
}

bool read_face_cache(const std::string& path, const std::string& settings, std::vector<std::string>& files) {
  std::string text;
  if (path.empty() || !read_all(path, text)) return false;
  const size_t sum_at = text.rfind("sum ");
  if (sum_at == std::string::npos || (sum_at != 0 && text[sum_at - 1] != '\n')) return false;
  if (text.compare(sum_at + 4, std::string::npos, hex64(checksum(std::string_view(text).substr(0, sum_at))) + "\n") != 0)
    return false;
  std::vector<std::string> found;
  bool header = false, same_settings = false;
  size_t at = 0;
  while (at < sum_at) {
    const size_t end = text.find('\n', at);
    const std::string_view line(text.data() + at, end - at);
    at = end + 1;
    if (!header) {
      if (line != kFirstLine) return false;
      header = true;
    } else if (line.substr(0, 9) == "settings\t") {
      same_settings = line.substr(9) == settings;
    } else if (line.substr(0, 6) == "watch\t") {
      // watch <state> <path>: the answers hold while the path is as it was.
      const size_t tab = line.find('\t', 6);
      if (tab == std::string_view::npos) return false;
      if (state_of(std::string(line.substr(tab + 1))) != line.substr(6, tab - 6)) return false;
    } else if (line.substr(0, 5) == "face\t") {
      const size_t tab = line.find('\t', 5);
      if (tab == std::string_view::npos) return false;
      const std::string id_text(line.substr(5, tab - 5));
      char* id_end = nullptr;
      const long id = std::strtol(id_text.c_str(), &id_end, 10);
      if (id_text.empty() || *id_end || id < 0 || id > 255) return false;
      if (found.size() <= static_cast<size_t>(id)) found.resize(static_cast<size_t>(id) + 1);
      found[static_cast<size_t>(id)] = std::string(line.substr(tab + 1));
    } else {
      return false;
    }
  }
  if (!header || !same_settings) return false;
  files = std::move(found);
  return true;
}

void write_face_cache(const std::string& path, const std::string& settings, const std::vector<std::string>& files,
                      const std::vector<std::string>& watched) {
  if (path.empty() || !one_line(settings)) return;
  std::string text(kFirstLine);
  text += "\nsettings\t" + settings + "\n";
  for (const std::string& p : watched) {
    if (p.empty() || !one_line(p)) return;
    text += "watch\t" + state_of(p) + "\t" + p + "\n";
  }
  for (size_t id = 0; id < files.size(); ++id) {
    if (files[id].empty()) continue;
    if (!one_line(files[id])) return;
    text += "face\t" + std::to_string(id) + "\t" + files[id] + "\n";
  }
  text += "sum " + hex64(checksum(text)) + "\n";

  const size_t slash = path.rfind('/');
  const std::string folder = path.substr(0, slash);
  const size_t parent = folder.rfind('/');
  if (parent != std::string::npos && parent > 0) ::mkdir(folder.substr(0, parent).c_str(), 0700);
  ::mkdir(folder.c_str(), 0700);
  const std::string part = path + "." + std::to_string(::getpid()) + ".part";
  const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return;
  const bool written = write_all(fd, text);
  if (::close(fd) != 0 || !written || ::rename(part.c_str(), path.c_str()) != 0) ::unlink(part.c_str());
}

}  // namespace gemrt

/*
 * Turns a cache record into one string and back, with plain POSIX calls. Writing joins the first
 * line, the body and a sum line over both, then puts the text in place through a temporary file.
 * Reading loads the whole file and checks the sum before the first line, so the body is set only
 * when both match. An empty path from the lookup makes reading fail and writing do nothing.
 */
#include "runtime/vdi/cache_record.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace gemrt {

namespace {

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

// True only when the loop stopped at end of file (n is 0) within the size limit; a read error
// leaves n at -1.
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

// A relative or empty XDG_CACHE_HOME is passed over for HOME.
std::string cache_record_path(std::string_view name) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache && cache[0] == '/') return std::string(cache) + "/gemkit/" + std::string(name);
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/gemkit/" + std::string(name);
  return "";
}

// Any failure of stat counts as "absent", not just a missing file. Nanoseconds are padded to nine
// digits: 5 s and 7 ns give 5.000000007.
std::string cache_path_state(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0) return "absent";
  char text[96];
  std::snprintf(text, sizeof text, "%lld.%09ld %lld %llu", static_cast<long long>(st.st_mtim.tv_sec),
                static_cast<long>(st.st_mtim.tv_nsec), static_cast<long long>(st.st_size),
                static_cast<unsigned long long>(st.st_ino));
  return text;
}

bool read_cache_record(const std::string& path, std::string_view first_line, std::string& body) {
  std::string text;
  if (path.empty() || !read_all(path, text)) return false;
  // The last match is taken, so a body may hold "sum " itself.
  const size_t sum_at = text.rfind("sum ");
  if (sum_at == std::string::npos || (sum_at != 0 && text[sum_at - 1] != '\n')) return false;
  if (text.compare(sum_at + 4, std::string::npos, hex64(checksum(std::string_view(text).substr(0, sum_at))) + "\n") != 0)
    return false;
  // The last test keeps the length below from wrapping round; equality gives an empty body.
  if (text.size() <= first_line.size() || text.compare(0, first_line.size(), first_line) != 0 ||
      text[first_line.size()] != '\n' || first_line.size() + 1 > sum_at)
    return false;
  body = text.substr(first_line.size() + 1, sum_at - first_line.size() - 1);
  return true;
}

// A body that isn't empty must end in a newline, or "sum " would not start a line and reading
// would refuse the record.
void write_cache_record(const std::string& path, std::string_view first_line, std::string_view body) {
  if (path.empty()) return;
  std::string text(first_line);
  text += '\n';
  text += body;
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
  // The close is checked too, since a write error may only show there.
  if (::close(fd) != 0 || !written || ::rename(part.c_str(), path.c_str()) != 0) ::unlink(part.c_str());
}

}  // namespace gemrt

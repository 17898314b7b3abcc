// The shell library: the command line the program was started with, the
// search for a file as GEM's shell searches, and the environment.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "aes.h"
#include "dos/dos.h"
#include "runtime/runtime.h"

// These calls answer from three sources: the argument list in the runtime's settings, the host's
// file system and the process environment. Files are tested by host path, but the program is given
// DOS names, so paths are converted on the way in and out. shel_find gathers its candidates in
// order of preference and returns the first that is a regular file. The callers' buffers carry no
// size, so they must be as large as the constants below.
extern char** environ;

namespace {

constexpr size_t kShellBuffer = 256;  // shel_read's two buffers
constexpr size_t kFindBuffer = 128;   // shel_find's buffer

// True for folders too, unlike host_is_file, so an argument naming a folder is also turned into
// its DOS name.
bool host_exists(const std::string& host) {
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0;
}

bool host_is_file(const std::string& host) {
  struct stat st;
  return !host.empty() && ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// An argument in the form the program sees: a host file by its DOS name.
std::string as_dos_argument(const char* arg) {
  std::string s = arg ? arg : "";
  // An argument that names nothing on the host, such as an option, passes unchanged.
  if (host_exists(s)) return host_path_to_dos(s);
  return s;
}

// The size must be at least 1, for the NUL. With 256, at most 255 characters are kept.
void copy_cut(char* out, size_t size, const std::string& s) {
  size_t n = std::min(size - 1, s.size());
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

// The program's own folder on the host, "" when unknown.
std::string program_directory() {
  const std::vector<std::string>& arguments = gemrt::runtime_config().arguments;
  if (arguments.empty()) return "";
  const std::string& self = arguments[0];
  size_t slash = self.rfind('/');
  if (slash == std::string::npos) return "";
  // A slash at position 0 is itself the folder: /prog gives "/", while /opt/app/prog gives
  // /opt/app.
  return self.substr(0, slash == 0 ? 1 : slash);
}

// The host file a name means inside a host folder, or "".
std::string in_folder(const std::string& folder, const std::string& name) {
  if (folder.empty()) return "";
  // The folder goes over to its DOS form and back so that the joined name passes through the same
  // mapping as a name the program gives.
  std::string dos = host_path_to_dos(folder);
  if (dos.empty()) return "";
  if (dos.back() != '\\') dos += '\\';
  return dos_path_to_host((dos + name).c_str());
}

}  // namespace

extern "C" WORD shel_read(char* command, char* tail) {
  std::string cmd, args;
  const std::vector<std::string>& arguments = gemrt::runtime_config().arguments;
  if (!arguments.empty()) cmd = as_dos_argument(arguments[0].c_str());
  for (size_t i = 1; i < arguments.size(); ++i) {
    if (!args.empty()) args += ' ';
    args += as_dos_argument(arguments[i].c_str());
  }
  if (command) copy_cut(command, kShellBuffer, cmd);
  if (tail) {
    // The length byte, the text, a NUL: at most 254 characters fit.
    size_t n = std::min(args.size(), kShellBuffer - 2);
    // Above 127 this is negative where char is signed, so a reader must take it as an unsigned
    // char.
    tail[0] = char(n);
    std::memcpy(tail + 1, args.data(), n);
    tail[n + 1] = 0;
  }
  return 1;
}

extern "C" WORD shel_find(char* path) {
  if (!path) return 0;
  // Reads at most 127 characters, so a buffer without a NUL isn't overrun.
  std::string name(path, strnlen(path, kFindBuffer - 1));
  if (name.empty()) return 0;
  std::vector<std::string> candidates;
  bool has_directory = name.find_first_of(":\\/") != std::string::npos;
  candidates.push_back(dos_path_to_host(name.c_str()));
  if (!has_directory) {
    candidates.push_back(in_folder(program_directory(), name));
    if (const char* search = std::getenv("PATH")) {
      std::string list = search;
      // One ';' anywhere marks a DOS list, where ':' belongs to drives: C:\BIN;D:\TOOLS is two
      // folders. Otherwise it is a host list such as /usr/bin:/bin.
      char separator = list.find(';') != std::string::npos ? ';' : ':';
      size_t start = 0;
      while (start <= list.size()) {
        size_t end = list.find(separator, start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty()) {
          if (separator == ';') {
            std::string dos = folder;
            if (dos.back() != '\\' && dos.back() != '/') dos += '\\';
            candidates.push_back(dos_path_to_host((dos + name).c_str()));
          } else {
            candidates.push_back(in_folder(folder, name));
          }
        }
        start = end + 1;
      }
    }
  }
  for (const std::string& host : candidates) {
    if (!host_is_file(host)) continue;
    std::string full = host_path_to_dos(host);
    // The NUL needs a place, so 127 characters is the longest result. A longer one is passed over
    // for the next candidate, and path stays untouched until one fits.
    if (full.empty() || full.size() >= kFindBuffer) continue;
    std::memcpy(path, full.c_str(), full.size() + 1);
    return 1;
  }
  return 0;
}

// Returns 1 even when the variable isn't set; the null in *value tells that. A value found points
// into the environment itself and is not a copy.
extern "C" WORD shel_envrn(char** value, const char* name) {
  if (!value) return 0;
  *value = nullptr;
  if (!name || !*name || !environ) return 1;
  size_t n = std::strlen(name);
  // Both PATH= and PATH are accepted. Without the sign, the '=' is checked after the match, so
  // PATH doesn't find PATHEXT.
  bool with_equals = name[n - 1] == '=';
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, name, n) != 0) continue;
    if (with_equals) {
      *value = *e + n;
      return 1;
    }
    if ((*e)[n] == '=') {
      *value = *e + n + 1;
      return 1;
    }
  }
  return 1;
}

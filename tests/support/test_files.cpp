// Scratch files and program runs for tests.
#include "tests/support/test_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "format/metafile/description.h"
#include "format/metafile/identify.h"

namespace gemkit_test {
namespace {

struct ScratchDir {
  std::string path;
  // A death test's child shares the folder and ends through exit(): only
  // the process that made the folder removes it.
  pid_t owner = getpid();
  ScratchDir() {
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer with its own
    // terminating null, not the string itself.
    std::string base = std::filesystem::temp_directory_path().string() + "/gemkit-test-XXXXXX";
    std::vector<char> buf(base.begin(), base.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("cannot make a scratch directory");
    path = buf.data();
  }
  ~ScratchDir() {
    if (getpid() != owner) return;
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

const std::string& scratch_dir() {
  // Made on the first call and removed when the process exits; later calls return the same folder.
  static ScratchDir dir;
  return dir.path;
}

std::string scratch_path(const std::string& name) { return scratch_dir() + "/" + name; }

std::string write_file(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path);
  return path;
}

std::string write_file(const std::string& path, std::string_view text) {
  return write_file(path, std::vector<uint8_t>(text.begin(), text.end()));
}

std::string write_metafile(const std::string& name, std::string_view description) {
  return write_file(scratch_path(name), build_metafile(description));
}

std::string read_file(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

namespace {

template <class Bytes>
Bytes swap_word_bytes(Bytes bytes) {
  // The bound `at + 1` keeps the last access inside the buffer: bytes 1 2 3 4 5 become 2 1 4 3 5,
  // and empty input is returned as it is.
  for (size_t at = 0; at + 1 < bytes.size(); at += 2) std::swap(bytes[at], bytes[at + 1]);
  return bytes;
}

}  // namespace

std::vector<uint8_t> big_endian_twin(std::vector<uint8_t> bytes) { return swap_word_bytes(std::move(bytes)); }
std::string big_endian_twin(std::string bytes) { return swap_word_bytes(std::move(bytes)); }

std::string full_device_problem() {
  struct stat info;
  if (::stat("/dev/full", &info) != 0) return "no /dev/full";
  // The device numbers are compared because existence alone proves little: a plain file of that
  // name would accept the writes.
  if (!S_ISCHR(info.st_mode) || major(info.st_rdev) != 1 || minor(info.st_rdev) != 7)
    return "/dev/full is not the full device (character device 1, 7)";
  if (::access("/dev/full", W_OK) != 0) return "/dev/full cannot be written";
  return {};
}

std::string crlf(std::string_view text) {
  std::string out;
  // Only a guess of one line end in 16 characters; the string grows by itself when there are more.
  out.reserve(text.size() + text.size() / 16);
  for (char c : text) {
    // The text should hold bare line feeds: "a\nb" grows from 3 to 4 bytes, but an existing "\r\n"
    // would get a second carriage return.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

std::string built_program(const std::string& relative) {
  // The environment variable wins over the folder compiled in; with neither, the path starts at
  // the current folder.
  const char* bin = std::getenv("GEMKIT_BINARY_DIR");
#ifdef GEMKIT_BINARY_DIR
  if (!bin || !*bin) bin = GEMKIT_BINARY_DIR;
#endif
  if (!bin) bin = ".";
  return std::string(bin) + "/" + relative;
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      std::string_view input, const std::string& cwd,
                      const std::vector<std::string>& env) {
  // Numbers the runs, so each call has its own files (run1.in, run1.out, run1.err) and earlier
  // output is not overwritten.
  static int serial = 0;
  std::string stem = scratch_path("run" + std::to_string(++serial));
  // Input and output are files, so the parent need not feed and drain pipes while the program
  // runs, and neither side can block the other.
  std::string in_path = write_file(stem + ".in", input);
  std::string out_path = stem + ".out", err_path = stem + ".err";

  RunResult result;
  pid_t pid = fork();
  if (pid < 0) return result;
  if (pid == 0) {
    int in = open(in_path.c_str(), O_RDONLY);
    int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // 127 also stands for a failed chdir or exec, so a caller cannot tell these apart by status.
    if (in < 0 || out < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // Done before execv, so a relative `program` path is looked up from `cwd`, not from the test's
    // folder.
    if (!cwd.empty() && chdir(cwd.c_str()) != 0) _exit(127);
    // putenv keeps the pointer instead of copying; the strings of `env` stay alive until execv
    // passes them on.
    for (const std::string& setting : env) putenv(const_cast<char*>(setting.c_str()));
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  // A signal handled by the test can interrupt the wait; only other errors give up, leaving status
  // -1.
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return result;
  }
  // A program killed by signal 11, for example, gives 139.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  result.out = read_file(out_path);
  result.err = read_file(err_path);
  return result;
}

std::vector<std::string> sample_metafiles() {
  namespace fs = std::filesystem;
  std::vector<std::string> found;
  std::error_code ec;
  // With `ec`, a folder that cannot be opened gives an empty list instead of an exception.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles", ec)) {
    if (!entry.is_regular_file()) continue;
    const std::string bytes = read_file(entry.path().string());
    if (metafile_identify(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()))
      found.push_back(entry.path().string());
  }
  // Directory order is unspecified; sorting gives the same list on every run.
  std::sort(found.begin(), found.end());
  return found;
}

std::vector<std::vector<std::string>> read_tab_separated(const std::string& path) {
  std::vector<std::vector<std::string>> lines;
  std::istringstream in(read_file(path));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty()) continue;
    std::vector<std::string> fields;
    size_t at = 0;
    for (;;) {
      const size_t tab = line.find('\t', at);
      // Empty fields are kept: "a\t\tb" gives "a", "" and "b", and a tab at the end gives a last
      // empty field.
      fields.push_back(line.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
      if (tab == std::string::npos) break;
      at = tab + 1;
    }
    lines.push_back(fields);
  }
  return lines;
}

std::string test_param_name(std::string_view text) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string name;
  // Unsigned, so that a byte from 0x80 up gives table indices 0 to 15: 0xE9 becomes _E9. The
  // underscore itself is written _5F, so it cannot be mistaken for an escape; "a-b" becomes a_2Db.
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      name += static_cast<char>(c);
    } else {
      name += '_';
      name += kHex[c >> 4];
      name += kHex[c & 15];
    }
  }
  return name;
}

}  // namespace gemkit_test

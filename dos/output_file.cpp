#include "dos/output_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "dos/dos.h"
#include "dos/dos_internal.h"

namespace {

// ---- Inputs that no output may replace --------------------------------------

struct Identity {
  dev_t device;
  ino_t inode;
};

constexpr int kMaxInputs = 16;
Identity inputs[kMaxInputs];
int input_count = 0;

bool is_input(const struct stat& st) {
  for (int i = 0; i < input_count; ++i)
    if (inputs[i].device == st.st_dev && inputs[i].inode == st.st_ino) return true;
  return false;
}

// ---- Temporaries the signal handler removes ---------------------------------

// Fixed storage: the handler may only read plain memory and call unlink.
constexpr int kMaxTemporaries = 8;
struct Temporary {
  volatile sig_atomic_t active;
  char path[PATH_MAX + 16];
};
Temporary temporaries[kMaxTemporaries];
int temporaries_open = 0;

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[sizeof kCleanedSignals / sizeof kCleanedSignals[0]];

extern "C" void remove_temporaries_and_die(int signal_number) {
  for (Temporary& t : temporaries)
    if (t.active) ::unlink(t.path);
  // Die of the signal as the program would have without us.
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

// The signals that end the program, blocked while a temporary comes or goes
// so that the handler never sees one half made.
sigset_t cleaned_set() {
  sigset_t set;
  sigemptyset(&set);
  for (int s : kCleanedSignals) sigaddset(&set, s);
  return set;
}

void install_handlers() {
  struct sigaction action = {};
  action.sa_handler = remove_temporaries_and_die;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < sizeof kCleanedSignals / sizeof kCleanedSignals[0]; ++i) {
    sigaction(kCleanedSignals[i], nullptr, &previous[i]);
    // A signal the caller chose to ignore (nohup) stays ignored.
    if (previous[i].sa_handler != SIG_IGN) sigaction(kCleanedSignals[i], &action, nullptr);
  }
  // Past the file-size limit a write then fails with EFBIG, a write error
  // like any other, instead of killing the process with the temporary left.
  file_size_signal_hold();
}

void restore_handlers() {
  for (size_t i = 0; i < sizeof kCleanedSignals / sizeof kCleanedSignals[0]; ++i)
    sigaction(kCleanedSignals[i], &previous[i], nullptr);
  file_size_signal_release();
}

// A free slot with the template "<folder>/.gemkit-XXXXXX"; -1 when none.
int take_slot(const std::string& folder) {
  const std::string name = folder + "/.gemkit-XXXXXX";
  if (name.size() >= sizeof temporaries[0].path) return -1;
  for (int i = 0; i < kMaxTemporaries; ++i) {
    if (!temporaries[i].active && temporaries[i].path[0] == '\0') {
      std::memcpy(temporaries[i].path, name.c_str(), name.size() + 1);
      return i;
    }
  }
  return -1;
}

void release_slot(int slot) {
  temporaries[slot].active = 0;
  temporaries[slot].path[0] = '\0';
}

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool read_only(const std::string& path, const struct stat& st) {
  // DOS's read-only attribute is the owner's missing write permission, as
  // the DOS layer takes it; it counts even for the superuser, whom the host
  // would let write.
  if (!(st.st_mode & S_IWUSR)) return true;
  return ::access(path.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS || errno == EPERM);
}

}  // namespace

void output_protect_input(int fd) {
  struct stat st;
  if (input_count < kMaxInputs && ::fstat(fd, &st) == 0)
    inputs[input_count++] = Identity{st.st_dev, st.st_ino};
}

OutputFile::~OutputFile() { discard(); }

void output_ignore_file_size_signal() {
  static bool held = false;
  if (!held) file_size_signal_hold();
  held = true;
}

namespace {
// Set by output_set_host_names.
bool host_names_only = false;
}  // namespace

bool OutputFile::open(const std::string& path, std::string& error, bool allow_stdout) {
  discard();
  error_number_ = 0;
  shown_ = path;
  if (path == "-" && allow_stdout) {
    output_ignore_file_size_signal();
    to_stdout_ = true;
    shown_ = "standard output";
    fd_ = STDOUT_FILENO;
    return true;
  }
  to_stdout_ = false;
  const std::string refused = "cannot write " + path + ": ";
  if (path.empty()) {
    error = "cannot write an output without a name";
    return false;
  }
  if (path.back() == '/' || path.back() == '\\') {
    error = refused + "the name ends in a separator, it names a folder";
    return false;
  }
  // Found as every file a program is given is found, unless the program
  // names its outputs itself.
  target_ = host_names_only ? path : dos_command_line_path(path);
  if (target_.empty()) {
    error = refused + "path not found";
    return false;
  }
  struct stat link;
  if (::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    // Writing through a link replaces the file it names, not the link.
    char* resolved = ::realpath(target_.c_str(), nullptr);
    if (!resolved) {
      error = refused + "a symbolic link to nothing (" + std::strerror(errno) + ")";
      return false;
    }
    target_ = resolved;
    std::free(resolved);
  }
  struct stat st;
  keep_mode_ = false;
  if (::stat(target_.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) {
      error = refused + "a folder, not a regular file";
      return false;
    }
    if (!S_ISREG(st.st_mode)) {
      error = refused + "not a regular file";
      return false;
    }
    if (is_input(st)) {
      error = refused + "it is an input of this run, which the output would replace";
      return false;
    }
    if (read_only(target_, st)) {
      error = refused + "access denied (the file is read-only)";
      return false;
    }
    keep_mode_ = true;
    mode_ = st.st_mode & 07777;
  } else if (errno != ENOENT) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }

  slot_ = take_slot(folder_of(target_));
  if (slot_ < 0) {
    error = "cannot create " + path + ": " + std::strerror(ENAMETOOLONG);
    return false;
  }
  const sigset_t set = cleaned_set();
  sigset_t before;
  sigprocmask(SIG_BLOCK, &set, &before);
  if (temporaries_open++ == 0) install_handlers();
  fd_ = ::mkostemp(temporaries[slot_].path, O_CLOEXEC);
  const int saved = errno;
  if (fd_ >= 0) temporaries[slot_].active = 1;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  if (fd_ < 0) {
    release_slot(slot_);
    slot_ = -1;
    if (--temporaries_open == 0) restore_handlers();
    error = "cannot create " + path + ": " + std::strerror(saved);
    return false;
  }
  // mkstemp makes the file private; the output gets the mode a new file
  // gets, or the one of the file it replaces.
  if (::fchmod(fd_, keep_mode_ ? mode_ : new_file_mode()) != 0) error_number_ = errno;
  return true;
}

bool OutputFile::write(const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  while (size > 0 && error_number_ == 0) {
    if (fd_ < 0) {
      error_number_ = EBADF;
      break;
    }
    const ssize_t n = ::write(fd_, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_number_ = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    size -= static_cast<size_t>(n);
  }
  return error_number_ == 0;
}

namespace {
bool sync_each = true;
}  // namespace

void output_set_sync_each(bool sync) { sync_each = sync; }
void output_set_host_names(bool host_only) { host_names_only = host_only; }

bool OutputFile::commit(std::string& error) {
  if (to_stdout_) {
    if (error_number_ != 0) error = "cannot write standard output: " + std::string(std::strerror(error_number_));
    return error_number_ == 0;
  }
  if (fd_ < 0 || slot_ < 0) {
    error = "cannot write " + shown_ + ": not open";
    return false;
  }
  // A file that replaces another is on the disk before it takes its name:
  // a crash then leaves the old file or the new one, never an empty one. A
  // new file has nothing to lose, and a sync costs milliseconds.
  struct stat now;
  const bool replaces = ::stat(target_.c_str(), &now) == 0;
  if (error_number_ == 0 && sync_each && replaces && ::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS)
    error_number_ = errno;
  if (::close(fd_) != 0 && error_number_ == 0) error_number_ = errno;
  fd_ = -1;
  // Inputs read since the open (the images a picture shows) are checked
  // again before anything is replaced.
  if (error_number_ == 0 && replaces && is_input(now)) {
    error = "cannot write " + shown_ + ": it is an input of this run, which the output would replace";
    discard();
    return false;
  }
  if (error_number_ == 0) {
    const sigset_t set = cleaned_set();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &set, &before);
    if (::rename(temporaries[slot_].path, target_.c_str()) == 0) {
      release_slot(slot_);
      slot_ = -1;
      if (--temporaries_open == 0) restore_handlers();
    } else {
      error_number_ = errno;
    }
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
  if (error_number_ != 0) {
    error = "cannot write " + shown_ + ": " + std::strerror(error_number_);
    discard();
    return false;
  }
  return true;
}

void OutputFile::discard() {
  if (to_stdout_) {
    fd_ = -1;
    return;
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (slot_ >= 0) {
    const sigset_t set = cleaned_set();
    sigset_t before;
    sigprocmask(SIG_BLOCK, &set, &before);
    ::unlink(temporaries[slot_].path);
    release_slot(slot_);
    slot_ = -1;
    if (--temporaries_open == 0) restore_handlers();
    sigprocmask(SIG_SETMASK, &before, nullptr);
  }
}

bool finish_standard_output(const char* program) {
  // A stream that failed earlier keeps no reason; the errno its failed
  // write left is taken when it is one a write gives (a full device, the
  // file-size limit, a closed pipe), else what it still holds is written
  // once more for the device's own. Without either it says EIO.
  const int left = errno;
  const bool failed_before = std::cout.fail() || std::ferror(stdout);
  std::clearerr(stdout);
  std::cout.clear();
  errno = 0;
  int why = 0;
  if (std::fflush(stdout) != 0) why = errno != 0 ? errno : EIO;
  std::cout.flush();
  if (std::cout.fail() && why == 0) why = errno != 0 ? errno : EIO;
  if (failed_before && why == 0)
    why = left == ENOSPC || left == EFBIG || left == EPIPE || left == EDQUOT || left == EIO ? left : EIO;
  if (std::fclose(stdout) != 0 && why == 0) why = errno;
  if (why != 0)
    std::fprintf(stderr, "%s: cannot write standard output: %s\n", program, std::strerror(why));
  return why == 0;
}

int exit_after_standard_output(const char* program, int status) {
  const bool written = finish_standard_output(program);
  return status != 0 ? status : written ? 0 : 1;
}

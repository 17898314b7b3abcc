// DOS file services reached through the host's file interface.
//
// Every service loads `dos_regs` the way its INT 21h function would (function
// number in ah, handle in bx, count in cx), performs the operation on the
// host, and leaves the result as DOS leaves it: `error` set and the DOS error
// code in `ax` after a failure, else `error` clear and the result in `ax`
// (and `dx` for a seek position). Addresses are host pointers, so `ds` and
// `dx` do not carry them.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/dos_internal.h"

DosRegs dos_regs;

namespace {

// Reads of a file opened for reading only come out of a read-ahead block,
// as DOS serves small reads out of its disk buffers: a reader that asks for
// 128 bytes at a time then costs one host read per block, not per call.
constexpr size_t kReadAheadSize = 16384;

struct ReadAhead {
  char* data = nullptr;  // allocated on the first read
  size_t pos = 0;        // next byte to hand out
  size_t end = 0;        // bytes held
};

struct HandleTable {
  int host_fd[kDosMaxHandles];
  bool regular[kDosMaxHandles];
  bool read_only[kDosMaxHandles];
  dev_t device[kDosMaxHandles];
  ino_t inode[kDosMaxHandles];
  ReadAhead ahead[kDosMaxHandles];
  HandleTable() {
    for (int i = 0; i < kDosMaxHandles; ++i) {
      host_fd[i] = i <= 2 ? i : -1;
      regular[i] = false;
      read_only[i] = false;
      device[i] = 0;
      inode[i] = 0;
    }
  }
};

HandleTable& handles() {
  static HandleTable table;
  return table;
}

struct Injection {
  DosService service;
  uint16_t code;
  int times;
};

constexpr int kMaxInjections = 16;
Injection injections[kMaxInjections];
int short_write_max = -1;
int short_write_times = 0;
int call_counts[static_cast<int>(DosService::Any) + 1];

void set_function(uint8_t function, uint8_t al) {
  dos_regs.ax = static_cast<uint16_t>((function << 8) | al);
}

void fail(uint16_t code) {
  dos_regs.error = 1;
  dos_regs.ax = code;
}

void succeed(uint16_t ax) {
  dos_regs.error = 0;
  dos_regs.ax = ax;
}

// Counts the call and, when a failure was injected for it, fails it.
bool injected(DosService service) {
  ++call_counts[static_cast<int>(service)];
  ++call_counts[static_cast<int>(DosService::Any)];
  for (Injection& inj : injections) {
    if (inj.times > 0 && (inj.service == service || inj.service == DosService::Any)) {
      --inj.times;
      fail(inj.code);
      return true;
    }
  }
  return false;
}

// DOS's read-only attribute is the owner's missing write permission: such a
// file is not opened for writing, created over or deleted, even by a user
// (such as root) whom the host would let do it.
bool read_only_file(const std::string& host_path) {
  struct stat st;
  return ::stat(host_path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

bool directory_exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string parent_of(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The DOS error code for a host error on `host_path` (may be empty).
uint16_t dos_code(int err, const std::string& host_path) {
  switch (err) {
    case ENOENT:
      // DOS tells a missing file in an existing directory from a missing
      // directory on the way to it.
      if (!host_path.empty() && directory_exists(parent_of(host_path))) return kDosFileNotFound;
      return kDosPathNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return kDosPathNotFound;
    case EMFILE:
    case ENFILE:
      return kDosTooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EEXIST:
    case EROFS:
    case ETXTBSY:
      return kDosAccessDenied;
    case EBADF:
      return kDosInvalidHandle;
    case ENOMEM:
      return kDosInsufficientMemory;
    case ESPIPE:
      return kDosSeekError;
    case EINVAL:
      return kDosInvalidAccess;
    default:
      return kDosGeneralFailure;
  }
}

bool reads_ahead(int handle) {
  HandleTable& t = handles();
  return t.regular[handle] && t.read_only[handle];
}

// Puts the host position back where the handle's reader stands and drops
// the block, before anything else moves or changes the file.
void drop_read_ahead(int handle) {
  ReadAhead& a = handles().ahead[handle];
  if (a.end > a.pos) lseek(handles().host_fd[handle], -static_cast<off_t>(a.end - a.pos), SEEK_CUR);
  a.pos = a.end = 0;
}

// A write reaches the file under every read-only handle on the same file.
void drop_read_ahead_of_file(int writing_handle) {
  HandleTable& t = handles();
  for (int i = 0; i < kDosMaxHandles; ++i) {
    if (i != writing_handle && t.host_fd[i] >= 0 && reads_ahead(i) &&
        t.device[i] == t.device[writing_handle] && t.inode[i] == t.inode[writing_handle])
      drop_read_ahead(i);
  }
}

// Host read for a read-ahead handle; -1 with errno on failure.
ssize_t read_through_block(int handle, char* dest, size_t wanted) {
  HandleTable& t = handles();
  ReadAhead& a = t.ahead[handle];
  size_t total = 0;
  while (total < wanted) {
    if (a.pos == a.end) {
      if (wanted - total >= kReadAheadSize) {  // large reads go straight through
        ssize_t n = ::read(t.host_fd[handle], dest + total, wanted - total);
        if (n < 0) {
          if (errno == EINTR) continue;
          return total ? static_cast<ssize_t>(total) : -1;
        }
        if (n == 0) break;
        total += static_cast<size_t>(n);
        continue;
      }
      if (!a.data) a.data = new char[kReadAheadSize];
      ssize_t n = ::read(t.host_fd[handle], a.data, kReadAheadSize);
      if (n < 0) {
        if (errno == EINTR) continue;
        return total ? static_cast<ssize_t>(total) : -1;
      }
      if (n == 0) break;
      a.pos = 0;
      a.end = static_cast<size_t>(n);
    }
    size_t step = a.end - a.pos;
    if (step > wanted - total) step = wanted - total;
    std::memcpy(dest + total, a.data + a.pos, step);
    a.pos += step;
    total += step;
  }
  return static_cast<ssize_t>(total);
}

// The host descriptor of an open DOS handle, or -1.
int host_fd_of(WORD handle) {
  if (handle < 0 || handle >= kDosMaxHandles) return -1;
  return handles().host_fd[handle];
}

// Opens `name` with host `flags` into the lowest free handle.
WORD open_into_handle(const char* name, int flags) {
  if (!name || !*name) {
    fail(kDosFileNotFound);
    return static_cast<WORD>(dos_regs.ax);
  }
  std::string host = dos_path_to_host(name);
  if (host.empty()) {
    fail(kDosPathNotFound);
    return static_cast<WORD>(dos_regs.ax);
  }
  HandleTable& t = handles();
  int slot = -1;
  for (int i = 5; i < kDosMaxHandles; ++i) {
    if (t.host_fd[i] < 0) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    fail(kDosTooManyOpenFiles);
    return static_cast<WORD>(dos_regs.ax);
  }
  if ((flags & O_ACCMODE) != O_RDONLY && read_only_file(host)) {
    fail(kDosAccessDenied);
    return static_cast<WORD>(dos_regs.ax);
  }
  // Without blocking: a named pipe without a writer would hold the open
  // forever. Reads and writes block again as DOS's do.
  int fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) {
    fail(dos_code(errno, host));
    return static_cast<WORD>(dos_regs.ax);
  }
  const int status_flags = fcntl(fd, F_GETFL);
  if (status_flags != -1) fcntl(fd, F_SETFL, status_flags & ~O_NONBLOCK);
  struct stat st;
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    fail(kDosAccessDenied);  // DOS cannot open a directory as a file
    return static_cast<WORD>(dos_regs.ax);
  }
  t.host_fd[slot] = fd;
  t.regular[slot] = S_ISREG(st.st_mode);
  t.read_only[slot] = (flags & O_ACCMODE) == O_RDONLY;
  t.device[slot] = st.st_dev;
  t.inode[slot] = st.st_ino;
  t.ahead[slot].pos = t.ahead[slot].end = 0;
  succeed(static_cast<uint16_t>(slot));
  return static_cast<WORD>(slot);
}

}  // namespace

WORD DosFileOpen(const char* name, WORD mode) {
  set_function(0x3D, static_cast<uint8_t>(mode));
  if (injected(DosService::Open)) return static_cast<WORD>(dos_regs.ax);
  int flags;
  switch (mode & 7) {  // the sharing and inheritance bits have no host meaning
    case 0: flags = O_RDONLY; break;
    case 1: flags = O_WRONLY; break;
    case 2: flags = O_RDWR; break;
    default:
      fail(kDosInvalidAccess);
      return static_cast<WORD>(dos_regs.ax);
  }
  return open_into_handle(name, flags);
}

WORD DosFileCreate(const char* name, WORD attribute) {
  set_function(0x3C, 0);
  dos_regs.cx = static_cast<uint16_t>(attribute);
  if (injected(DosService::Create)) return static_cast<WORD>(dos_regs.ax);
  return open_into_handle(name, O_RDWR | O_CREAT | O_TRUNC);
}

WORD DosFileClose(WORD handle) {
  set_function(0x3E, 0);
  dos_regs.bx = static_cast<uint16_t>(handle);
  if (injected(DosService::Close)) return 0;
  int fd = host_fd_of(handle);
  if (fd < 0) {
    fail(kDosInvalidHandle);
    return 0;
  }
  handles().ahead[handle].pos = handles().ahead[handle].end = 0;
  handles().host_fd[handle] = -1;
  // The process's own standard streams stay open on the host.
  if (fd > 2 && ::close(fd) != 0 && errno != EINTR) {
    fail(dos_code(errno, ""));
    return 0;
  }
  succeed(dos_regs.ax);
  return 1;
}

WORD DosFileRead(WORD handle, WORD count, void* address) {
  set_function(0x3F, 0);
  dos_regs.bx = static_cast<uint16_t>(handle);
  dos_regs.cx = static_cast<uint16_t>(count);
  if (injected(DosService::Read)) return static_cast<WORD>(dos_regs.ax);
  int fd = host_fd_of(handle);
  if (fd < 0) {
    fail(kDosInvalidHandle);
    return static_cast<WORD>(dos_regs.ax);
  }
  size_t wanted = static_cast<uint16_t>(count);
  if (wanted > 0 && !address) {
    fail(kDosInvalidAccess);
    return static_cast<WORD>(dos_regs.ax);
  }
  size_t total = 0;
  char* p = static_cast<char*>(address);
  if (reads_ahead(handle)) {
    ssize_t n = read_through_block(handle, p, wanted);
    if (n < 0) {
      fail(dos_code(errno, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    succeed(static_cast<uint16_t>(n));
    return static_cast<WORD>(n);
  }
  while (total < wanted) {
    ssize_t n = ::read(fd, p + total, wanted - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      // A handle opened for writing only is refused, as DOS refuses it.
      fail(errno == EBADF ? uint16_t{kDosAccessDenied} : dos_code(errno, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
    // The console gives one line at a time; a pipe is read until the count
    // is met, as a file is, so that no reader sees a block cut short.
    if (!handles().regular[handle] && isatty(fd)) break;
  }
  succeed(static_cast<uint16_t>(total));
  return static_cast<WORD>(total);
}

WORD DosFileWrite(WORD handle, WORD count, const void* address) {
  set_function(0x40, 0);
  dos_regs.bx = static_cast<uint16_t>(handle);
  dos_regs.cx = static_cast<uint16_t>(count);
  if (injected(DosService::Write)) return static_cast<WORD>(dos_regs.ax);
  int fd = host_fd_of(handle);
  if (fd < 0) {
    fail(kDosInvalidHandle);
    return static_cast<WORD>(dos_regs.ax);
  }
  size_t wanted = static_cast<uint16_t>(count);
  if (handles().regular[handle]) drop_read_ahead_of_file(handle);
  if (wanted == 0) {
    // Writing no bytes cuts the file at the current position, as in DOS.
    off_t here = lseek(fd, 0, SEEK_CUR);
    if (here >= 0 && handles().regular[handle] && ftruncate(fd, here) != 0) {
      fail(dos_code(errno, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    succeed(0);
    return 0;
  }
  if (!address) {
    fail(kDosInvalidAccess);
    return static_cast<WORD>(dos_regs.ax);
  }
  if (short_write_times > 0) {
    --short_write_times;
    if (short_write_max >= 0 && wanted > static_cast<size_t>(short_write_max))
      wanted = static_cast<size_t>(short_write_max);
  }
  size_t total = 0;
  const char* p = static_cast<const char*>(address);
  while (total < wanted) {
    ssize_t n = ::write(fd, p + total, wanted - total);
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == ENOSPC) break;  // a full disk writes fewer bytes, no error
      fail(errno == EBADF ? uint16_t{kDosAccessDenied} : dos_code(errno, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  succeed(static_cast<uint16_t>(total));
  return static_cast<WORD>(total);
}

int32_t DosFileSeek(WORD handle, WORD method, int32_t offset) {
  set_function(0x42, static_cast<uint8_t>(method));
  dos_regs.bx = static_cast<uint16_t>(handle);
  dos_regs.cx = static_cast<uint16_t>(static_cast<uint32_t>(offset) >> 16);
  dos_regs.dx = static_cast<uint16_t>(static_cast<uint32_t>(offset) & 0xFFFF);
  if (injected(DosService::Seek)) return dos_regs.ax;
  int fd = host_fd_of(handle);
  if (fd < 0) {
    fail(kDosInvalidHandle);
    return dos_regs.ax;
  }
  int whence;
  switch (method) {
    case 0: whence = SEEK_SET; break;
    case 1: whence = SEEK_CUR; break;
    case 2: whence = SEEK_END; break;
    default:
      fail(kDosInvalidFunction);
      return dos_regs.ax;
  }
  drop_read_ahead(handle);
  off_t pos = lseek(fd, offset, whence);
  if (pos < 0) {
    fail(errno == EINVAL ? uint16_t{kDosSeekError} : dos_code(errno, ""));
    return dos_regs.ax;
  }
  uint32_t position = static_cast<uint32_t>(pos);
  dos_regs.dx = static_cast<uint16_t>(position >> 16);
  succeed(static_cast<uint16_t>(position & 0xFFFF));
  return static_cast<int32_t>(position);
}

WORD DosFileDelete(const char* name) {
  set_function(0x41, 0);
  if (injected(DosService::Delete)) return static_cast<WORD>(dos_regs.ax);
  std::string host = (name && *name) ? dos_path_to_host(name) : "";
  if (host.empty()) {
    fail(name && *name ? uint16_t{kDosPathNotFound} : uint16_t{kDosFileNotFound});
    return static_cast<WORD>(dos_regs.ax);
  }
  if (directory_exists(host) || read_only_file(host)) {
    fail(kDosAccessDenied);
    return static_cast<WORD>(dos_regs.ax);
  }
  if (::unlink(host.c_str()) != 0) {
    fail(dos_code(errno, host));
    return static_cast<WORD>(dos_regs.ax);
  }
  succeed(0);
  return 0;
}

WORD DosCurrentDir(WORD drive, char* address) {
  set_function(0x47, 0);
  dos_regs.dx = static_cast<uint16_t>(drive & 0xFF);
  if (address) address[0] = '\0';
  int index = drive == 0 ? dos_current_drive_index() : drive - 1;
  std::vector<std::string> relative;
  if (index < 0 || index >= 26 || !dos_drive_current_dir(index, relative)) {
    fail(kDosInvalidDrive);
    return 1;
  }
  std::string path;
  for (size_t i = 0; i < relative.size(); ++i) {
    if (i) path += '\\';
    path += relative[i];
  }
  // The buffer is 64 bytes: a longer path is not handed out cut short.
  if (path.size() > 63) {
    fail(kDosPathNotFound);
    return 1;
  }
  if (address) std::memcpy(address, path.c_str(), path.size() + 1);
  succeed(0x0100);  // DOS leaves 0100h in ax after this call
  return 1;
}

WORD DosCurrentDrive() {
  int index = dos_current_drive_index();
  set_function(0x19, static_cast<uint8_t>(index));
  dos_regs.error = 0;
  return static_cast<WORD>(index);
}

int32_t DosFileReadLong(WORD handle, int32_t count, void* address) {
  int32_t total = 0;
  char* p = static_cast<char*>(address);
  // Pieces of at most 32768 bytes; the address moves on by a whole piece
  // (2048 paragraphs) each time, also after a short one.
  while (count > 0) {
    int32_t piece = count < 32768 ? count : 32768;
    DosFileRead(handle, static_cast<WORD>(piece), p);
    if (dos_regs.error) break;
    total += dos_regs.ax;
    count -= piece;
    if (count > 0) p += 32768;
  }
  return total;
}

void dos_inject_failure(DosService service, uint16_t code, int times) {
  for (Injection& inj : injections) {
    if (inj.times <= 0) {
      inj = Injection{service, code, times};
      return;
    }
  }
}

void dos_inject_short_write(int max_bytes, int times) {
  short_write_max = max_bytes;
  short_write_times = times;
}

void dos_clear_injections() {
  for (Injection& inj : injections) inj.times = 0;
  short_write_max = -1;
  short_write_times = 0;
}

int dos_call_count(DosService service) { return call_counts[static_cast<int>(service)]; }

void dos_reset_call_counts() {
  for (int& c : call_counts) c = 0;
}

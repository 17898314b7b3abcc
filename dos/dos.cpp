// DOS file services reached through the host's file interface.
//
// Every service loads `dos_regs` the way its INT 21h function would (function
// number in ah, handle in bx, count in cx), performs the operation on the
// host, and leaves the result as DOS leaves it: `error` set and the DOS error
// code in `ax` after a failure, else `error` clear and the result in `ax`
// (and `dx` for a seek position). Addresses are host pointers, so `ds` and
// `dx` do not carry them.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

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

// Writes to a regular file are gathered in a block, as DOS gathers them in
// its disk buffers, and reach the host a block at a time: a translator that
// writes a few bytes per call then costs one host write per block. A write
// is taken into the block only when the file is sure to take it (the room
// left under the file-size limit and on the disk is measured whenever the
// block is emptied); any other write goes to the host at once, so that a
// write that cannot complete gives its short count, or its error, at the
// call that made it, as without the block.
constexpr size_t kWriteBehindSize = 16384;
// Room left free on the disk for what the file system needs besides the
// bytes themselves (block maps, the folder).
constexpr uint64_t kDiskMargin = 1u << 20;

struct WriteBehind {
  char* data = nullptr;    // allocated on the first gathered write
  size_t used = 0;         // bytes held, not yet on the host
  uint64_t room = 0;       // bytes the file is still sure to take
  bool measured = false;   // room is known (since the last emptying)
  int failed_errno = 0;    // a failure emptying the block, for the next call
};

struct HandleTable {
  int host_fd[kDosMaxHandles];
  bool regular[kDosMaxHandles];
  bool read_only[kDosMaxHandles];
  dev_t device[kDosMaxHandles];
  ino_t inode[kDosMaxHandles];
  ReadAhead ahead[kDosMaxHandles];
  WriteBehind behind[kDosMaxHandles];
  bool shared[kDosMaxHandles];  // another open handle is on the same file
  constexpr HandleTable() : host_fd(), regular(), read_only(), device(), inode(), shared() {
    for (int i = 0; i < kDosMaxHandles; ++i) {
      host_fd[i] = i <= 2 ? i : -1;
      regular[i] = false;
      read_only[i] = false;
      device[i] = 0;
      inode[i] = 0;
    }
  }
};

// Made before any code runs: the layer may be called from anywhere.
constinit HandleTable handle_table;

HandleTable& handles() { return handle_table; }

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

int injections_armed = 0;  // a bound on the entries with times left

// Counts the call and, when a failure was injected for it, fails it.
bool injected(DosService service) {
  ++call_counts[static_cast<int>(service)];
  ++call_counts[static_cast<int>(DosService::Any)];
  if (injections_armed == 0) return false;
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

// Which open handles share their file with another (each open and close).
void note_shared_files() {
  HandleTable& t = handles();
  for (int i = 0; i < kDosMaxHandles; ++i) {
    t.shared[i] = false;
    if (t.host_fd[i] < 0 || !t.regular[i]) continue;
    for (int k = 0; k < kDosMaxHandles; ++k)
      if (k != i && t.host_fd[k] >= 0 && t.regular[k] && t.device[k] == t.device[i] && t.inode[k] == t.inode[i])
        t.shared[i] = true;
  }
}

bool reads_ahead(int handle) {
  HandleTable& t = handles();
  return t.regular[handle] && t.read_only[handle];
}

bool writes_behind(int handle) {
  HandleTable& t = handles();
  return handle >= 5 && t.regular[handle] && !t.read_only[handle];
}

// Puts the gathered bytes of `handle` on the host; false with errno when
// the host did not take them all (the failure is then kept for the next
// call on the handle).
bool empty_write_behind(int handle) {
  HandleTable& t = handles();
  WriteBehind& w = t.behind[handle];
  w.measured = false;
  size_t done = 0;
  bool ok = true;
  while (done < w.used) {
    const ssize_t n = ::write(t.host_fd[handle], w.data + done, w.used - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      w.failed_errno = n < 0 ? errno : ENOSPC;
      ok = false;
      break;
    }
    done += static_cast<size_t>(n);
  }
  w.used = 0;
  if (!ok) errno = w.failed_errno;
  return ok;
}

// The failure of an earlier emptying, taken once (0 when none).
int take_write_behind_failure(int handle) {
  WriteBehind& w = handles().behind[handle];
  const int e = w.failed_errno;
  w.failed_errno = 0;
  return e;
}

extern "C" void empty_every_write_behind() {
  for (int i = 0; i < kDosMaxHandles; ++i)
    if (handles().host_fd[i] >= 0 && handles().behind[i].used) empty_write_behind(i);
}

// Before anything reads, moves or changes a file: its gathered bytes are on
// the host. False with errno when they could not be put there.
bool empty_write_behind_of_file(int handle) {
  HandleTable& t = handles();
  if (!t.shared[handle]) return !t.behind[handle].used || empty_write_behind(handle);
  bool ok = true;
  for (int i = 0; i < kDosMaxHandles; ++i) {
    if (t.host_fd[i] < 0 || !t.behind[i].used) continue;
    if (i == handle || (t.device[i] == t.device[handle] && t.inode[i] == t.inode[handle]))
      ok = empty_write_behind(i) && ok;
  }
  return ok;
}

// How many more bytes the file on `handle` is sure to take: the file-size
// limit less where the gathered bytes end, and the disk's free room.
uint64_t measure_room(int handle) {
  HandleTable& t = handles();
  const int fd = t.host_fd[handle];
  const off_t here = lseek(fd, 0, SEEK_CUR);
  if (here < 0) return 0;
  const uint64_t end = static_cast<uint64_t>(here) + t.behind[handle].used;
  uint64_t room = UINT64_MAX;
  struct rlimit limit;
  if (getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
    room = limit.rlim_cur > end ? limit.rlim_cur - end : 0;
  struct statvfs fs;
  if (fstatvfs(fd, &fs) != 0) return 0;
  const uint64_t free_bytes = static_cast<uint64_t>(fs.f_bavail) * fs.f_frsize;
  return std::min(room, free_bytes > kDiskMargin ? free_bytes - kDiskMargin : 0);
}

// Takes a write into the block when the file is sure to take it; false
// when it must go to the host at once (the block is then empty).
bool gather_write(int handle, const char* bytes, size_t count, bool& failed) {
  WriteBehind& w = handles().behind[handle];
  failed = false;
  if (w.used + count > kWriteBehindSize && !empty_write_behind(handle)) {
    failed = true;
    return false;
  }
  if (!w.measured) {
    w.room = measure_room(handle);
    w.measured = true;
  }
  if (count <= w.room && w.used + count <= kWriteBehindSize) {
    if (!w.data) {
      w.data = new char[kWriteBehindSize];
      static const bool registered = std::atexit(empty_every_write_behind) == 0;
      (void)registered;
    }
    std::memcpy(w.data + w.used, bytes, count);
    w.used += count;
    w.room -= count;
    return true;
  }
  if (w.used && !empty_write_behind(handle)) failed = true;
  return false;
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
  if (!t.shared[writing_handle]) return;
  for (int i = 0; i < kDosMaxHandles; ++i) {
    if (i != writing_handle && t.ahead[i].end > t.ahead[i].pos && t.host_fd[i] >= 0 && reads_ahead(i) &&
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
  t.behind[slot].used = 0;
  t.behind[slot].measured = false;
  t.behind[slot].failed_errno = 0;
  if (!t.read_only[slot]) file_size_signal_hold();
  note_shared_files();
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
  // DOS writes out what it holds of the file before the close can fail; a
  // failure of that write is the close's (below).
  if (host_fd_of(handle) >= 0 && handles().behind[handle].used) empty_write_behind(handle);
  if (injected(DosService::Close)) return 0;
  int fd = host_fd_of(handle);
  if (fd < 0) {
    fail(kDosInvalidHandle);
    return 0;
  }
  HandleTable& t = handles();
  int failure = take_write_behind_failure(handle);
  t.ahead[handle].pos = t.ahead[handle].end = 0;
  t.host_fd[handle] = -1;
  note_shared_files();
  if (handle > 2 && !t.read_only[handle]) file_size_signal_release();
  // The process's own standard streams stay open on the host.
  if (fd > 2 && ::close(fd) != 0 && errno != EINTR && failure == 0) failure = errno;
  if (failure != 0) {
    fail(dos_code(failure, ""));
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
  if (handles().regular[handle] && !empty_write_behind_of_file(handle)) {
    fail(dos_code(take_write_behind_failure(handle), ""));
    return static_cast<WORD>(dos_regs.ax);
  }
  handles().behind[handle].measured = false;  // a read moves where writes go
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
  if (writes_behind(handle)) {
    // A failure the block met since the last call is this call's.
    if (const int earlier = take_write_behind_failure(handle)) {
      fail(dos_code(earlier, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    // Gathered when the file is sure to take it; else (and for a write of
    // no bytes, which cuts the file, or a write the seam cuts short) the
    // block is emptied and the write goes to the host as it is.
    const bool direct = wanted == 0 || !address || short_write_times > 0;
    bool failed = false;
    if (!direct && gather_write(handle, static_cast<const char*>(address), wanted, failed)) {
      succeed(static_cast<uint16_t>(wanted));
      return static_cast<WORD>(wanted);
    }
    if (failed || (direct && !empty_write_behind(handle))) {
      fail(dos_code(take_write_behind_failure(handle), ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    handles().behind[handle].measured = false;  // the write below moves the end
  }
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
      // A full disk writes fewer bytes, no error; so does the file-size
      // limit, which is the end of the room as far as the program can tell.
      if (errno == ENOSPC || errno == EFBIG) break;
      fail(errno == EBADF ? uint16_t{kDosAccessDenied} : dos_code(errno, ""));
      return static_cast<WORD>(dos_regs.ax);
    }
    if (n == 0) break;
    total += static_cast<size_t>(n);
  }
  succeed(static_cast<uint16_t>(total));
  return static_cast<WORD>(total);
}

bool DosFileWriteAll(WORD handle, const void* address, size_t size, int& dos_error) {
  const auto* bytes = static_cast<const uint8_t*>(address);
  for (size_t done = 0; done < size;) {
    const WORD piece = static_cast<WORD>(std::min<size_t>(16384, size - done));
    const WORD written = DosFileWrite(handle, piece, bytes + done);
    if (dos_regs.error || written != piece) {
      dos_error = dos_regs.error ? dos_regs.ax : 0;
      return false;
    }
    done += piece;
  }
  return true;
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
  if (!empty_write_behind_of_file(handle)) {
    fail(dos_code(take_write_behind_failure(handle), ""));
    return dos_regs.ax;
  }
  drop_read_ahead(handle);
  handles().behind[handle].measured = false;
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
  empty_every_write_behind();  // the name may be that of a file being written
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

WORD DosDeviceInfo(WORD handle) {
  set_function(0x44, 0x00);
  dos_regs.bx = static_cast<uint16_t>(handle);
  const int fd = host_fd_of(handle);
  struct stat st;
  if (fd < 0 || fstat(fd, &st) != 0) {
    fail(kDosInvalidHandle);
    return static_cast<WORD>(dos_regs.ax);
  }
  uint16_t info;
  if (S_ISREG(st.st_mode)) {
    info = static_cast<uint16_t>(dos_current_drive_index() & 0x3F);
  } else {
    // The console is standard input and output to DOS (bits 0 and 1).
    info = kDosDeviceBit | (isatty(fd) ? 0x0003 : 0x0000);
  }
  dos_regs.dx = info;
  succeed(info);
  return static_cast<WORD>(info);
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
      ++injections_armed;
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
  injections_armed = 0;
  short_write_max = -1;
  short_write_times = 0;
}

int dos_call_count(DosService service) { return call_counts[static_cast<int>(service)]; }

void dos_reset_call_counts() {
  for (int& c : call_counts) c = 0;
}

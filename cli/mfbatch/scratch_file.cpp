// Scratch files: O_TMPFILE where the file system has it, else a name that
// is removed as soon as the file is open.
#include "cli/mfbatch/scratch_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <algorithm>
#include <cstring>

#include "dos/output_file.h"

namespace mfbatch {
namespace {

constexpr size_t kGather = 1 << 20;

}  // namespace

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

bool ScratchFile::open(const std::string& folder, std::string& error) {
  output_ignore_file_size_signal();
  fd_ = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  if (fd_ < 0) {
    std::string name = folder + "/.gemkit-XXXXXX";
    // mkostemp replaces the X's in name itself, so the unlink removes the file just made; the open
    // descriptor keeps its bytes reachable until closed.
    fd_ = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(name.c_str());
  }
  if (fd_ < 0) {
    error = "cannot make a scratch file in " + folder + ": " + std::strerror(errno);
    return false;
  }
  buffer_.reserve(kGather);
  return true;
}

// Only the first failure is kept. A set error_ also stops the write loops in append and flush, and
// clear does not reset it.
void ScratchFile::failed(int number) {
  if (error_.empty()) error_ = std::strerror(number);
}

// The offset returned counts gathered bytes as well: until a write fails, size_ equals written_
// plus buffer_.size().
uint64_t ScratchFile::append(const void* data, size_t size) {
  const uint64_t at = size_;
  size_ += size;
  // Flushing first keeps the bytes in order, since a large piece goes to the file at written_.
  // With 1,000,000 bytes gathered, 100,000 more would pass 1,048,576, so the buffer is emptied and
  // then holds 100,000.
  if (buffer_.size() + size > kGather) flush();
  if (size >= kGather) {
    // Large pieces go straight to the file.
    const char* p = static_cast<const char*>(data);
    while (size && error_.empty()) {
      const ssize_t n = ::pwrite(fd_, p, size, static_cast<off_t>(written_));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write of 0 bytes sets no errno, so it is reported as a full disk.
        failed(n < 0 ? errno : ENOSPC);
        break;
      }
      p += n;
      size -= static_cast<size_t>(n);
      written_ += static_cast<uint64_t>(n);
    }
    return at;
  }
  buffer_.append(static_cast<const char*>(data), size);
  return at;
}

bool ScratchFile::flush() {
  size_t done = 0;
  while (done < buffer_.size() && error_.empty()) {
    const ssize_t n = ::pwrite(fd_, buffer_.data() + done, buffer_.size() - done, static_cast<off_t>(written_));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failed(n < 0 ? errno : ENOSPC);
      break;
    }
    done += static_cast<size_t>(n);
    written_ += static_cast<uint64_t>(n);
  }
  buffer_.clear();
  return error_.empty();
}

bool ScratchFile::read(uint64_t offset, size_t size, std::string& out) const {
  out.resize(size);
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::pread(fd_, out.data() + done, size - done, static_cast<off_t>(offset + done));
    if (n < 0 && errno == EINTR) continue;
    // 0 means the range runs past what has been written, for example into bytes still gathered.
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool ScratchFile::copy_to(const Sink& out, uint64_t offset, uint64_t size) const {
  std::string piece;
  while (size) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(size, kGather));
    if (!read(offset, n, piece) || !out(piece.data(), n)) return false;
    offset += n;
    size -= n;
  }
  return true;
}

void ScratchFile::clear() {
  buffer_.clear();
  size_ = written_ = 0;
  if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0) failed(errno);
}

SameBytes::SameBytes(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  // A file that cannot be opened counts as different, so neither take nor same reads from it.
  differs_ = fd_ < 0;
}

SameBytes::~SameBytes() {
  if (fd_ >= 0) ::close(fd_);
}

// Reads on from where the last call stopped, so the pieces must come in file order without gaps.
bool SameBytes::take(const char* data, size_t size) {
  while (size && !differs_) {
    piece_.resize(std::min(size, kGather));
    size_t got = 0;
    while (got < piece_.size()) {
      const ssize_t n = ::read(fd_, piece_.data() + got, piece_.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += static_cast<size_t>(n);
    }
    // A short count, from the file's end or a failed read, is a difference too.
    if (got != piece_.size() || std::memcmp(piece_.data(), data, got) != 0) differs_ = true;
    data += got;
    size -= got;
  }
  // A difference ends the comparison, not the copy that feeds it.
  return !differs_;
}

bool SameBytes::same() {
  char one;
  if (differs_) return false;
  ssize_t n;
  // Everything given has matched by now; one more byte here means the file is longer, so only end
  // of file counts as equal.
  while ((n = ::read(fd_, &one, 1)) < 0 && errno == EINTR) {
  }
  return n == 0;
}

}  // namespace mfbatch

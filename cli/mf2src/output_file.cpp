#include "cli/mf2src/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

OutputFile::~OutputFile() { discard(); }

bool OutputFile::open(const std::string& path, std::string& error) {
  path_ = path;
  if (path == "-") {
    to_stdout_ = true;
    fd_ = STDOUT_FILENO;
    return true;
  }
  struct stat target;
  if (::stat(path.c_str(), &target) == 0 && !S_ISREG(target.st_mode)) {
    error = "cannot write " + path + ": not a regular file";
    return false;
  }
  // A name of our own beside the target, so that the rename stays on one
  // file system and an existing file is replaced in one step.
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_path_ = path + ".tmp" + std::to_string(::getpid()) + "_" + std::to_string(attempt);
    fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd_ >= 0 || errno != EEXIST) break;
  }
  if (fd_ < 0) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    temp_path_.clear();
    return false;
  }
  return true;
}

// A piece longer than 16 bytes that fits the buffer.
void OutputFile::append_long(const char* text, size_t size) {
  std::memcpy(buffer_ + used_, text, size);
  used_ += size;
}

// The buffer is full: write it out, then keep the text (or write it at
// once when it is larger than the whole buffer).
void OutputFile::write_through(const char* text, size_t size) {
  flush();
  if (size < kBufferSize) {
    std::memcpy(buffer_, text, size);
    used_ = size;
    return;
  }
  bytes_written_ += static_cast<long long>(size);
  while (size > 0 && error_number_ == 0) {
    ssize_t n = ::write(fd_, text, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_number_ = n < 0 ? errno : ENOSPC;
      break;
    }
    text += n;
    size -= static_cast<size_t>(n);
  }
}

void OutputFile::flush() {
  const char* p = buffer_;
  size_t left = used_;
  bytes_written_ += static_cast<long long>(used_);
  used_ = 0;
  // After a failure nothing more is written: the output is lost anyway.
  while (left > 0 && error_number_ == 0 && fd_ >= 0) {
    ssize_t n = ::write(fd_, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error_number_ = n < 0 ? errno : ENOSPC;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
}

bool OutputFile::commit(std::string& error) {
  flush();
  const std::string shown = to_stdout_ ? std::string("standard output") : path_;
  if (!to_stdout_ && fd_ >= 0) {
    if (::close(fd_) != 0 && error_number_ == 0) error_number_ = errno;
    fd_ = -1;
  }
  if (error_number_ != 0) {
    error = "cannot write " + shown + ": " + std::strerror(error_number_);
    discard();
    return false;
  }
  if (!to_stdout_) {
    if (::rename(temp_path_.c_str(), path_.c_str()) != 0) {
      error = "cannot write " + path_ + ": " + std::strerror(errno);
      discard();
      return false;
    }
    temp_path_.clear();
  }
  return true;
}

void OutputFile::discard() {
  if (!to_stdout_ && fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temp_path_.empty()) {
    ::unlink(temp_path_.c_str());
    temp_path_.clear();
  }
}

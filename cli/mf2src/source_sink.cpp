#include "cli/mf2src/source_sink.h"

// A piece longer than 16 bytes that fits the buffer.
void SourceSink::append_long(const char* text, size_t size) {
  std::memcpy(buffer_ + used_, text, size);
  used_ += size;
}

// The buffer is full: write it out, then keep the text (or write it at
// once when it is larger than the whole buffer).
void SourceSink::write_through(const char* text, size_t size) {
  flush();
  if (size < kBufferSize) {
    std::memcpy(buffer_, text, size);
    used_ = size;
    return;
  }
  bytes_written_ += static_cast<long long>(size);
  file_.write(text, size);
}

void SourceSink::flush() {
  bytes_written_ += static_cast<long long>(used_);
  // After a failure nothing more is written: the output is lost anyway.
  if (used_ > 0) file_.write(buffer_, used_);
  used_ = 0;
}

bool SourceSink::commit(std::string& error) {
  flush();
  return file_.commit(error);
}

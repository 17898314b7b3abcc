// The output of mf2src: a large buffer in front of the shared output file
// (a temporary renamed into place when complete, or standard output). A
// failed write is remembered and reported at the end.
#pragma once
#include <cstddef>
#include <cstring>
#include <string>

#include "dos/output_file.h"

class SourceSink {
 public:
  // "-" is standard output. False and `error` set when it cannot be opened.
  bool open(const std::string& path, std::string& error) { return file_.open(path, error); }
  // The emitter's sink: appends to the buffer, writing it out when full.
  // Inline: the emitter hands over a few bytes at a time, hundreds of
  // millions of times for a large picture.
  void write(const char* text, int length) {
    if (length <= 0) return;
    const size_t size = static_cast<size_t>(length);
    // Held in a local: the stores into the buffer (chars) could otherwise
    // be taken to change it.
    const size_t position = used_;
    if (position + size > kBufferSize) {
      write_through(text, size);
      return;
    }
    char* out = buffer_ + position;
    // Short pieces by overlapping fixed-size copies, which compile to a few
    // moves; never reading outside the piece.
    if (size >= 8 && size <= 16) {
      std::memcpy(out, text, 8);
      std::memcpy(out + size - 8, text + size - 8, 8);
    } else if (size >= 4 && size < 8) {
      std::memcpy(out, text, 4);
      std::memcpy(out + size - 4, text + size - 4, 4);
    } else if (size < 4) {
      out[0] = text[0];
      out[size / 2] = text[size / 2];
      out[size - 1] = text[size - 1];
    } else {
      append_long(text, size);
      return;
    }
    used_ = position + size;
  }
  // Room for `size` bytes (at most the buffer's size) at the end of the
  // buffer, written out first when it is too full; advance keeps what was
  // written there up to `end`.
  char* reserve(size_t size) {
    if (used_ + size > kBufferSize) flush();
    return buffer_ + used_;
  }
  void advance(char* end) { used_ = static_cast<size_t>(end - buffer_); }
  void count_call() { ++sink_calls_; }

  // Writes what is left and puts the file in place. False and `error` set
  // when any write failed; the target is then left as it was.
  bool commit(std::string& error);
  // Removes the temporary file (after a failure elsewhere).
  void discard() { file_.discard(); }

  // The sink, counting its calls (for measurements).
  static void counting_sink(void* self, const char* text, int length) {
    ++static_cast<SourceSink*>(self)->sink_calls_;
    static_cast<SourceSink*>(self)->write(text, length);
  }

  long long sink_calls() const { return sink_calls_; }
  long long bytes() const { return bytes_written_ + static_cast<long long>(used_); }

 private:
  void flush();
  void write_through(const char* text, size_t size);
  void append_long(const char* text, size_t size);

  static constexpr size_t kBufferSize = 1 << 18;
  OutputFile file_;
  char buffer_[kBufferSize];
  size_t used_ = 0;
  long long sink_calls_ = 0;
  long long bytes_written_ = 0;  // bytes handed on from the buffer
};

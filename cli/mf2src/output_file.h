// The output of mf2src: a buffered sink that writes a temporary file beside
// the target and renames it into place only when everything was written, or
// standard output. A failed write is remembered and reported at the end.
#pragma once
#include <cstddef>
#include <string>

class OutputFile {
 public:
  ~OutputFile();
  // "-" is standard output. False and `error` set when it cannot be opened.
  bool open(const std::string& path, std::string& error);
  // The emitter's sink: appends to the buffer, writing it out when full.
  void write(const char* text, int length);
  // Writes what is left and puts the file in place. False and `error` set
  // when any write failed; the target is then left as it was.
  bool commit(std::string& error);
  // Removes the temporary file (after a failure elsewhere).
  void discard();

  static void sink(void* self, const char* text, int length) {
    static_cast<OutputFile*>(self)->write(text, length);
  }

  long long sink_calls() const { return sink_calls_; }
  long long bytes() const { return bytes_; }

 private:
  void flush();

  static constexpr size_t kBufferSize = 1 << 16;
  int fd_ = -1;
  bool to_stdout_ = false;
  std::string path_;
  std::string temp_path_;
  int error_number_ = 0;
  char buffer_[kBufferSize];
  size_t used_ = 0;
  long long sink_calls_ = 0;
  long long bytes_ = 0;
};

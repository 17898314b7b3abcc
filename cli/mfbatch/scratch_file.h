// A file without a name in the output folder, for what a run gathers on
// its way and copies into its outputs at the end: it never shows in the
// folder and is gone when the run ends, however it ends.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace mfbatch {

// Where copied bytes go (an output file, a comparison): false when they
// could not be taken.
using Sink = std::function<bool(const char* data, size_t size)>;

// A sink that compares what it is given with the file at a path, to leave
// a file that already holds the bytes alone (at archive scale rewriting and
// syncing an unchanged report costs more than reading it).
class SameBytes {
 public:
  explicit SameBytes(const std::string& path);
  SameBytes(const SameBytes&) = delete;
  SameBytes& operator=(const SameBytes&) = delete;
  ~SameBytes();
  bool take(const char* data, size_t size);
  Sink sink() {
    return [this](const char* data, size_t size) { return take(data, size); };
  }
  // Whether everything given equals the whole file.
  bool same();

 private:
  int fd_ = -1;
  bool differs_ = false;
  std::string piece_;
};

class ScratchFile {
 public:
  ScratchFile() = default;
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  ~ScratchFile();

  // False with a message naming the folder when none can be made there.
  bool open(const std::string& folder, std::string& error);

  // Appends the bytes (gathered, written in large pieces); the offset where
  // they begin.
  uint64_t append(const void* data, size_t size);
  uint64_t append(const std::string& text) { return append(text.data(), text.size()); }
  uint64_t size() const { return size_; }

  // Writes out what is gathered, so that read and other processes see it.
  bool flush();
  // `size` bytes from `offset` (flushed before); false when they cannot be read.
  bool read(uint64_t offset, size_t size, std::string& out) const;
  // Copies `size` bytes from `offset` to `out`.
  bool copy_to(const Sink& out, uint64_t offset, uint64_t size) const;
  // Empties the file.
  void clear();

  // Why the first write failed ("" while none failed). Past the file-size
  // limit a write fails (EFBIG) instead of ending the run.
  const std::string& error() const { return error_; }

 private:
  void failed(int number);
  int fd_ = -1;
  uint64_t size_ = 0, written_ = 0;
  std::string buffer_, error_;
};

}  // namespace mfbatch

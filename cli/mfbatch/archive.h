// Archives read in place through libarchive (ZIP, LHA/LZH): their members
// are listed and read into memory, never unpacked onto the disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct archive;

namespace mfbatch {

// Whether a file's first bytes are those of a ZIP ("PK" and a local or end
// record) or an LHA archive (a method such as "-lh5-" at byte 2).
bool looks_like_archive(const uint8_t* data, size_t size);

struct ArchiveMember {
  long index = 0;    // the entry's place in the archive, counting every entry
  std::string path;  // as the archive stores it (bytes)
  long long size = 0;
  bool regular = true;  // a file (folders and links are not members to convert)
};

// The entries of an archive in its own order. False with a message when it
// cannot be read to its end.
bool list_archive(const std::string& host_path, std::vector<ArchiveMember>& members,
                  std::string& error);

// Reads members of archives. It keeps the last archive open, so members
// asked for in archive order are read in one pass.
class ArchiveReader {
 public:
  ArchiveReader() = default;
  ArchiveReader(const ArchiveReader&) = delete;
  ArchiveReader& operator=(const ArchiveReader&) = delete;
  ~ArchiveReader() { close(); }

  // The bytes of entry `index`; false with a message when it cannot be read
  // or holds more than `limit` bytes.
  bool read(const std::string& host_path, long index, size_t limit, std::vector<uint8_t>& data,
            std::string& error);

 private:
  bool open(const std::string& host_path, std::string& error);
  void close();
  struct archive* archive_ = nullptr;
  std::string path_;
  long next_ = 0;  // the index of the entry whose header comes next
};

}  // namespace mfbatch

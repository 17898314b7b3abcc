// Opening a metafile for playing: the header checked, the reader set behind it.
#include "cli/mfplay/picture.h"

#include <string>

namespace mfplay {
namespace {

// The memory file of open_picture_bytes: a handle apart from the one a
// program may read the same bytes through while the picture is open.
constexpr WORD kMemoryHandle = kReaderMemoryFiles - 1;

}  // namespace

bool Picture::rewind() {
  reader.positioned = reader.rewind_to_records() != 0;
  return reader.positioned;
}

bool open_picture(WORD handle, ReaderReadOp read, ReaderSeekOp seek, int64_t size,
                  Picture& picture, std::string& error) {
  RecordReader& reader = picture.reader;
  reader.init(kReaderMaxBuffer, read, seek);
  reader.input_handle = handle;
  reader.input_ready = true;
  reader.fill_buffer();
  reader.holds_first_block = true;
  if (reader.read_failed) {
    error = "read error";
    return false;
  }
  const int64_t count = size / 2;  // an odd last byte belongs to no word
  if (count < kHeaderWordsRead) {
    error = count == 0 ? "the file is empty" : "the file is too short for a metafile header";
    return false;
  }
  for (int i = 0; i < kHeaderWordsRead; ++i) picture.header[i] = reader.header_word(i);
  if (picture.header[kHeaderMarkWord] != kMetafileMark) {
    error = "not a GEM metafile (its first word is not -1)";
    return false;
  }
  picture.header_words = picture.header[kHeaderSizeWord];
  if (picture.header_words < kHeaderWordsRead) {
    error = "the header length (word 1) is " + std::to_string(picture.header_words) +
            ", less than the " + std::to_string(kHeaderWordsRead) + " words of a metafile header";
    return false;
  }
  if (picture.header_words > count) {
    error = "the header length (word 1) is " + std::to_string(picture.header_words) +
            " words, longer than the file";
    return false;
  }
  reader.header_words = static_cast<WORD>(picture.header_words);
  if (!picture.rewind()) {
    error = "read error";
    return false;
  }
  return true;
}

bool open_picture_bytes(const uint8_t* data, size_t size, Picture& picture, std::string& error) {
  reader_memory_file(kMemoryHandle, data, size);
  return open_picture(kMemoryHandle, reader_memory_read, reader_memory_seek, static_cast<int64_t>(size),
                      picture, error);
}

}  // namespace mfplay

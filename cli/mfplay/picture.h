// A metafile opened for playing: its header words, checked, and the records
// behind the header read one at a time through the record reader, as often
// as a playback needs them. Memory does not grow with the file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "format/metafile/header.h"
#include "format/metafile/record_reader.h"

namespace mfplay {

struct Picture {
  WORD header[kHeaderWordsRead] = {};  // words 0..14
  int header_words = 0;                // header word 1
  RecordReader reader;                 // one block buffer; records on demand

  // Header words by meaning.
  int ndc_flag() const { return header[kHeaderNdcFlagWord]; }
  int min_x() const { return header[kHeaderMinXWord]; }
  int min_y() const { return header[kHeaderMinYWord]; }
  int max_x() const { return header[kHeaderMaxXWord]; }
  int max_y() const { return header[kHeaderMaxYWord]; }
  int page_w() const { return header[kHeaderPageWidthWord]; }
  int page_h() const { return header[kHeaderPageHeightWord]; }
  // How the file stores its words (found when it is opened).
  ByteOrder byte_order() const { return reader.byte_order; }

  // Puts the reader on the first record behind the header; false when the
  // input cannot go back there.
  bool rewind();
  // The next record (end marks included); false where the data ends.
  bool next(WholeRecord& record) { return reader.read_whole_record(record); }
};

// Opens a metafile of `size` bytes read through `read` and `seek` on
// `handle`; false with a message (naming the problem, not the file) when it
// is not a metafile that can be played. The picture is left on its first
// record.
bool open_picture(WORD handle, ReaderReadOp read, ReaderSeekOp seek, int64_t size,
                  Picture& picture, std::string& error);

// The same for a metafile held in memory (one at a time: the fuzz target's
// and the tests' input); the bytes must outlive the playback.
bool open_picture_bytes(const uint8_t* data, size_t size, Picture& picture, std::string& error);

}  // namespace mfplay

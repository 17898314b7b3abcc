// The buffered record reader of every program that reads metafiles: the
// lister, the translators (mf2src and the desktop translator), the player and
// the batch converter.
//
// One fixed buffer (128 bytes in the console lister, 4096 in the desktop
// translator); one read per block; words copied one at a time into the
// program's one MetaRecord, in the byte order of the file. No allocation
// (the player's WholeRecord keeps records of any size in arrays of its own).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "format/metafile/byte_order.h"
#include "format/metafile/kinds.h"
#include "dos/word.h"

constexpr int kReaderMaxBuffer = 4096;
// The first block holds the header words a program reads from the buffer
// (kHeaderWordsRead) and so the words that tell the byte order.
constexpr int kReaderMinBuffer = 32;

// A record with its arrays as long as its counts ask (at most the format's
// 65534 point words and 32767 integer words), for a player that takes
// records of any size. The arrays are kept from record to record, so that a
// file is read in memory of its largest record.
struct WholeRecord {
  WORD opcode = 0, vertices = 0, integers = 0, sub = 0;  // the control words
  std::vector<WORD> points, ints;  // the words the file holds for the record
  int point_words = 0, integer_words = 0;  // of them (fewer than the counts ask
                                           // for where the data ends)
  bool complete = true;   // all words the counts ask for are there
  bool end_mark = false;  // opcode -1: only the opcode word
  WORD point(int k) const { return k >= 0 && k < point_words ? points[k] : WORD{0}; }
  WORD integer(int k) const { return k >= 0 && k < integer_words ? ints[k] : WORD{0}; }
};

// Read a block: the byte count, or a negative count when the read failed.
using ReaderReadOp = int32_t (*)(WORD handle, int32_t count, void* address);
// Seek (method 0 from the start, 1 from here, 2 from the end): the new
// position, or a negative value when the seek failed.
using ReaderSeekOp = int32_t (*)(WORD handle, WORD method, int32_t offset);

// The DOS layer's DosFileReadLong and DosFileSeek as reader operations: a
// call that leaves dos_regs.error set gives -1 (dos_regs.ax keeps its code).
int32_t reader_dos_read(WORD handle, int32_t count, void* address);
int32_t reader_dos_seek(WORD handle, WORD method, int32_t offset);

// A host file descriptor as the input (read and lseek; a read that a signal
// interrupts is made again). The error number of the first failure is kept
// for the program's message: reader_fd_errno, 0 while none failed.
int32_t reader_fd_read(WORD fd, int32_t count, void* address);
int32_t reader_fd_seek(WORD fd, WORD method, int32_t offset);
int reader_fd_errno();

// Bytes a program already holds (an archive's member, a fuzz input, a
// test's picture) as the file that the operations below read through
// `handle` (0 .. kReaderMemoryFiles - 1), from its start. The bytes must
// outlive the reading. A seek outside the bytes, or another handle, fails.
constexpr WORD kReaderMemoryFiles = 2;
void reader_memory_file(WORD handle, const uint8_t* data, size_t size);
int32_t reader_memory_read(WORD handle, int32_t count, void* address);
int32_t reader_memory_seek(WORD handle, WORD method, int32_t offset);

struct RecordReader {
  WORD input_handle = 0;
  bool input_ready = false;
  uint8_t buffer[kReaderMaxBuffer];
  int buffer_size = 128;        // bytes read per block; even, kReaderMinBuffer .. kReaderMaxBuffer
  int read_pos = 0;
  int data_end = 0;
  bool holds_first_block = false;
  WORD header_words = 0;
  ReaderReadOp read_op = nullptr;
  ReaderSeekOp seek_op = nullptr;
  // How the words are stored: little-endian as GEM on the PC writes them,
  // or big-endian as a 68000 machine's GEM did. The first block after init
  // that holds data, the file's first (its header), decides it once by
  // metafile_byte_order, before any word is taken from the buffer; every
  // program then reads either kind of file alike.
  ByteOrder byte_order = ByteOrder::kLittleEndian;
  bool byte_order_known = false;

  // Set by read_record for the record it yielded: its point or integer
  // words were passed over as over capacity and were not stored.
  bool points_passed_over = false;
  bool integers_passed_over = false;
  // Cleared when start_records could not position the reader behind the
  // header: read_record then yields 0, so header words never pass as records.
  bool positioned = true;
  // Set once a read or seek operation failed. The reader then takes the
  // failure for the end of the data; a program tells the user, since what
  // it wrote from the records is cut short.
  bool read_failed = false;

  void init(int buffer_bytes, ReaderReadOp read, ReaderSeekOp seek);
  int32_t fill_buffer();
  int read_words(int count, WORD* destination);
  int skip_words(int count);
  int read_record(MetaRecord& record, int integer_limit, int point_limit);
  // The next record whole; false where the data ends (also inside the
  // control words). An end mark is a record (end_mark) like any other.
  bool read_whole_record(WholeRecord& record);
  int rewind_to_records();
  void start_records(MetaRecord& record);
  // Header word k straight from the buffer after the first fill; 0 past the data.
  WORD header_word(int k) const;
};

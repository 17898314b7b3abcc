// The buffered record reader: words out of one fixed block buffer, records
// out of the words.
#include "format/metafile/record_reader.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "dos/dos.h"
#include "format/metafile/opcodes.h"

// Delivers metafile records from a source reached through two exchangeable calls, a read and a
// seek, with versions here for DOS handles, file descriptors and blocks of memory. Each reports
// failure as -1, and a read of 0 means the end. RecordReader pulls blocks through the read call in
// fill_buffer, hands out words from the block, and builds records from the words. init comes
// first; header_words must be set before start_records or rewind_to_records, which use it to find
// the first record. The descriptor calls share one saved error, and the memory calls one table of
// files.
int32_t reader_dos_read(WORD handle, int32_t count, void* address) {
  const int32_t got = DosFileReadLong(handle, count, address);
  return dos_regs.error ? -1 : got;
}

int32_t reader_dos_seek(WORD handle, WORD method, int32_t offset) {
  const int32_t at = DosFileSeek(handle, method, offset);
  return dos_regs.error ? -1 : at;
}

namespace {

// Holds the first error only: later failures do not replace it, and nothing here resets it.
int fd_errno = 0;

}  // namespace

int32_t reader_fd_read(WORD fd, int32_t count, void* address) {
  for (;;) {
    const ssize_t n = ::read(fd, address, static_cast<size_t>(count));
    if (n >= 0) return static_cast<int32_t>(n);
    // A signal arrived before any data was read; this is no failure, so the read is repeated.
    if (errno == EINTR) continue;
    if (fd_errno == 0) fd_errno = errno;
    return -1;
  }
}

int32_t reader_fd_seek(WORD fd, WORD method, int32_t offset) {
  const int whence = method == 0 ? SEEK_SET : method == 1 ? SEEK_CUR : SEEK_END;
  const off_t at = ::lseek(fd, offset, whence);
  if (at < 0) {
    if (fd_errno == 0) fd_errno = errno;
    return -1;
  }
  // The reader only ever goes back to the start: a position past what a
  // result holds is never asked for.
  return static_cast<int32_t>(at > INT32_MAX ? INT32_MAX : at);
}

int reader_fd_errno() { return fd_errno; }

namespace {

struct MemoryFile {
  const uint8_t* data = nullptr;
  size_t size = 0, position = 0;
};
MemoryFile memory_files[kReaderMemoryFiles];

MemoryFile* memory_file(WORD handle) {
  return handle >= 0 && handle < kReaderMemoryFiles ? &memory_files[handle] : nullptr;
}

}  // namespace

// The bytes are not copied, so they must stay in place while the handle is read. Setting a file
// also puts its position back to 0, and null data makes it an empty file.
void reader_memory_file(WORD handle, const uint8_t* data, size_t size) {
  if (MemoryFile* f = memory_file(handle)) *f = MemoryFile{data, data ? size : 0, 0};
}

int32_t reader_memory_read(WORD handle, int32_t count, void* address) {
  MemoryFile* f = memory_file(handle);
  if (!f) return -1;
  // The subtraction cannot wrap: both this read and the seek keep position at or below size.
  const size_t n = count <= 0 ? 0 : std::min(f->size - f->position, static_cast<size_t>(count));
  if (n > 0) std::memcpy(address, f->data + f->position, n);
  f->position += n;
  return static_cast<int32_t>(n);
}

int32_t reader_memory_seek(WORD handle, WORD method, int32_t offset) {
  MemoryFile* f = memory_file(handle);
  if (!f) return -1;
  // Worked out in 64 bits, so that adding the offset cannot overflow before the range check.
  const int64_t base = method == 0   ? 0
                       : method == 1 ? static_cast<int64_t>(f->position)
                                     : static_cast<int64_t>(f->size);
  const int64_t at = base + offset;
  if (at < 0 || at > static_cast<int64_t>(f->size)) return -1;
  f->position = static_cast<size_t>(at);
  return static_cast<int32_t>(at);
}

// Resets the reading state but leaves input_handle and input_ready alone; those are the caller's
// to set.
void RecordReader::init(int buffer_bytes, ReaderReadOp read, ReaderSeekOp seek) {
  // The block size must be even so that a word never straddles two blocks.
  if (buffer_bytes > kReaderMaxBuffer) buffer_bytes = kReaderMaxBuffer;
  if (buffer_bytes < kReaderMinBuffer) buffer_bytes = kReaderMinBuffer;
  buffer_size = buffer_bytes & ~1;
  read_op = read;
  seek_op = seek;
  std::memset(buffer, 0, sizeof buffer);
  read_pos = 0;
  data_end = 0;
  holds_first_block = false;
  header_words = 0;
  points_passed_over = false;
  integers_passed_over = false;
  positioned = true;
  read_failed = false;
  byte_order = ByteOrder::kLittleEndian;
  byte_order_known = false;
}

int32_t RecordReader::fill_buffer() {
  // The block is about to be overwritten; only rewind_to_records, which knows it is at the start,
  // sets this again.
  holds_first_block = false;
  read_pos = 0;
  data_end = 0;
  if (!read_op) return 0;
  int32_t got = read_op(input_handle, buffer_size, buffer);
  if (got < 0) {
    read_failed = true;
    return 0;
  }
  // Never trust a count beyond what was asked for.
  int32_t usable = got > buffer_size ? buffer_size : got;
  data_end = usable & ~1;  // an odd last byte of the file belongs to no word
  // Decided once, from the first block that has data. Later blocks begin in the middle of the
  // file, where the leading mark is not to be found.
  if (!byte_order_known && data_end > 0) {
    byte_order = metafile_byte_order(buffer, static_cast<size_t>(data_end));
    byte_order_known = true;
  }
  return got;
}

// Returns the number of words still missing, so 0 means success. Asked for 10 with 4 left in the
// file, it stores those 4 and returns 6.
int RecordReader::read_words(int count, WORD* destination) {
  while (count > 0) {
    if (read_pos >= data_end && fill_buffer() == 0) break;
    int available = (data_end - read_pos) / 2;
    int step = count < available ? count : available;
    for (int i = 0; i < step; ++i) {
      *destination++ = metafile_word(buffer + read_pos, byte_order);
      read_pos += 2;
    }
    count -= step;
  }
  return count;
}

// Passes over words by reading through the blocks, not by seeking, so it works without a seek call
// too.
int RecordReader::skip_words(int count) {
  while (count > 0) {
    if (read_pos >= data_end && fill_buffer() == 0) break;
    int available = (data_end - read_pos) / 2;
    int step = count < available ? count : available;
    read_pos += 2 * step;
    count -= step;
  }
  return count;
}

// Gives 1 for a record, -1 at the end mark, and 0 when the control words cannot be had. Of contrl
// only words 0, 1, 3 and 5 are written.
int RecordReader::read_record(MetaRecord& record, int integer_limit, int point_limit) {
  points_passed_over = false;
  integers_passed_over = false;
  if (!input_ready || !positioned) return 0;
  if (read_words(1, &record.contrl[0]) != 0) return 0;
  if (record.contrl[0] == kEndMarkOpcode) return -1;  // nothing follows it
  if (read_words(1, &record.contrl[1]) != 0) return 0;
  if (read_words(1, &record.contrl[3]) != 0) return 0;
  if (read_words(1, &record.contrl[5]) != 0) return 0;

  // Whatever the caller asks, the arrays hold no more than their capacities.
  if (point_limit > kPointCapacity) point_limit = kPointCapacity;
  if (integer_limit > kIntegerCapacity) integer_limit = kIntegerCapacity;

  int vertices = record.contrl[1];
  if (vertices > 0) {
    int point_words = 2 * vertices;  // up to 65534, beyond a 16-bit word
    // A list over the limit is skipped whole, which keeps the reader in step with the next record,
    // and the flag tells the caller that ptsin was not filled. 200 vertices make 400 words, over
    // the 256 that fit.
    if (point_words > point_limit) {
      skip_words(point_words);
      points_passed_over = true;
    } else {
      read_words(point_words, record.ptsin);
    }
  }
  int integers = record.contrl[3];
  if (integers > 0) {
    if (integers > integer_limit) {
      skip_words(integers);
      integers_passed_over = true;
    } else {
      read_words(integers, record.intin);
    }
  }
  return 1;
}

bool RecordReader::read_whole_record(WholeRecord& r) {
  if (!input_ready || !positioned) return false;
  WORD control[3];
  if (read_words(1, &r.opcode) != 0) return false;
  r.end_mark = r.opcode == kEndMarkOpcode;
  r.vertices = r.integers = r.sub = 0;
  r.point_words = r.integer_words = 0;
  r.complete = true;
  if (r.end_mark) return true;
  if (read_words(3, control) != 0) return false;
  r.vertices = control[0];
  r.integers = control[1];
  r.sub = control[2];
  const int want_points = r.vertices > 0 ? 2 * static_cast<int>(r.vertices) : 0;
  const int want_integers = r.integers > 0 ? static_cast<int>(r.integers) : 0;
  // The vectors grow and never shrink, so one WholeRecord can be reused cheaply; point_words and
  // integer_words, not the vector sizes, tell how much belongs to this record.
  if (r.points.size() < static_cast<size_t>(want_points)) r.points.resize(static_cast<size_t>(want_points));
  if (r.ints.size() < static_cast<size_t>(want_integers)) r.ints.resize(static_cast<size_t>(want_integers));
  // Wanted less missing is what was really read. With 4 vertices but 5 words left, that is 8 - 3 =
  // 5, and the record is returned with complete false.
  r.point_words = want_points - read_words(want_points, r.points.data());
  r.integer_words = want_integers - read_words(want_integers, r.ints.data());
  r.complete = r.point_words == want_points && r.integer_words == want_integers;
  return true;
}

int RecordReader::rewind_to_records() {
  // While the first block is still in the buffer, going back costs no input call and needs no
  // seek.
  if (holds_first_block) {
    read_pos = 0;
  } else {
    if (!seek_op) return 0;
    if (seek_op(input_handle, 0, 0) < 0) {
      read_failed = true;
      return 0;
    }
    if (fill_buffer() == 0) return 0;
    // Must follow fill_buffer, which clears the flag. If skipping the header runs into another
    // block, it is cleared again and the next rewind seeks.
    holds_first_block = true;
  }
  skip_words(header_words);
  return 1;
}

void RecordReader::start_records(MetaRecord& record) {
  // A reader that could not be put behind the header reads no records at
  // all: it would otherwise deliver the header words as records.
  positioned = rewind_to_records() != 0;
  // Also called after a failed rewind: read_record then clears the passed-over flags and returns
  // without reading.
  read_record(record, kIntegerCapacity, kPointCapacity);  // the first record is dropped
}

// Decodes from the block now in the buffer, so it gives header words only while that is the file's
// first block. Word 14 needs 30 bytes of data.
WORD RecordReader::header_word(int k) const {
  if (k < 0 || 2 * k + 2 > data_end) return 0;
  return metafile_word(buffer + 2 * k, byte_order);
}

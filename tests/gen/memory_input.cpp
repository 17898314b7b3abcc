#include "tests/gen/memory_input.h"

#include <cstring>

#include "dos/dos.h"

namespace gen_test {
namespace {

const uint8_t* file_bytes = nullptr;
size_t file_size = 0;
size_t position = 0;

}  // namespace

void set_memory_file(const uint8_t* bytes, size_t size) {
  file_bytes = bytes;
  file_size = size;
  position = 0;
}

int32_t memory_read(WORD, int32_t count, void* address) {
  dos_regs.error = 0;
  size_t left = position < file_size ? file_size - position : 0;
  size_t n = count < 0 ? 0 : static_cast<size_t>(count);
  if (n > left) n = left;
  if (n > 0) std::memcpy(address, file_bytes + position, n);
  position += n;
  return static_cast<int32_t>(n);
}

int32_t memory_seek(WORD, WORD method, int32_t offset) {
  dos_regs.error = 0;
  int64_t base = method == 0 ? 0 : method == 1 ? static_cast<int64_t>(position)
                                               : static_cast<int64_t>(file_size);
  int64_t at = base + offset;
  if (at < 0) {
    dos_regs.error = 1;
    return -1;
  }
  position = static_cast<size_t>(at);
  return static_cast<int32_t>(at);
}

void open_memory_reader(RecordReader& reader) {
  reader.init(4096, memory_read, memory_seek);
  reader.input_handle = 5;
  reader.input_ready = true;
}

void for_each_translated_record(
    const std::string& bytes,
    const std::function<void(const MetaRecord&, const RecordReader&)>& each) {
  set_memory_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  static RecordReader reader;  // large: kept out of the stack
  static MetaRecord record;
  reader = RecordReader{};
  open_memory_reader(reader);
  reader.fill_buffer();
  reader.header_words = reader.header_word(kHeaderSizeWord);
  reader.start_records(record);
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) != 0) each(record, reader);
}

}  // namespace gen_test

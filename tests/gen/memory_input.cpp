/*
 * Feeds a metafile held in memory to a RecordReader: the bytes are chosen first, then a reader is
 * opened on them, and the record walk does both itself before it reads.
 */
#include "tests/gen/memory_input.h"

namespace gen_test {

void set_memory_file(const uint8_t* bytes, size_t size) {
  reader_memory_file(kMemoryHandle, bytes, size);
}

void open_memory_reader(RecordReader& reader) {
  reader.init(4096, reader_memory_read, reader_memory_seek);
  reader.input_handle = kMemoryHandle;
  reader.input_ready = true;
}

void for_each_translated_record(
    const std::string& bytes,
    const std::function<void(const MetaRecord&, const RecordReader&)>& each) {
  set_memory_file(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  // Both objects are shared by all calls, so `each` must not call this function again.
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

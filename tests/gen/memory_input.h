// A metafile held in memory, read by a RecordReader through the reader's
// memory operations (reader_memory_read, reader_memory_seek), as the batch
// converter reads one. One memory file at a time.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "format/metafile/record_reader.h"
#include "gen/translate_metafile.h"

namespace gen_test {

// Makes `bytes` the file that the operations below read, from its start.
void set_memory_file(const uint8_t* bytes, size_t size);
inline void set_memory_file(const std::vector<uint8_t>& bytes) {
  set_memory_file(bytes.data(), bytes.size());
}

constexpr WORD kMemoryHandle = 0;

// A reader on the memory file, ready as the application leaves it after
// opening the input: 4096-byte blocks, handle set, input ready.
void open_memory_reader(RecordReader& reader);

// Reads the metafile `bytes` as the translators do: the header section,
// then every record after the first, each handed to `each` with the reader
// (whose passed-over flags tell whether its arrays were stored).
void for_each_translated_record(
    const std::string& bytes,
    const std::function<void(const MetaRecord&, const RecordReader&)>& each);

// The memory file as the input of a translation run, in 4096-byte blocks.
inline MetafileInput memory_input() {
  return MetafileInput{kMemoryHandle, reader_memory_read, reader_memory_seek, 4096};
}

}  // namespace gen_test

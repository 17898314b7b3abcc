// Fuzz target: any bytes as a metafile through the record reader, with the
// console lister's printer writing every record (both forms, both block
// sizes).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/mflist/listing.h"
#include "cli/mflist/listing_output.h"
#include "dos/dos.h"

namespace {

const uint8_t* file_data = nullptr;
size_t file_size = 0;
size_t file_pos = 0;

int32_t memory_read(WORD, int32_t count, void* address) {
  dos_regs.error = 0;
  size_t n = file_size - file_pos;
  if (count < 0) count = 0;
  if (n > static_cast<size_t>(count)) n = static_cast<size_t>(count);
  std::memcpy(address, file_data + file_pos, n);
  file_pos += n;
  dos_regs.ax = static_cast<uint16_t>(n);
  return static_cast<int32_t>(n);
}

int32_t memory_seek(WORD, WORD, int32_t offset) {
  dos_regs.error = 0;
  file_pos = offset < 0 ? 0 : (static_cast<size_t>(offset) > file_size ? file_size : static_cast<size_t>(offset));
  return static_cast<int32_t>(file_pos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* sink = [] {
    FILE* f = fopen("/dev/null", "w");
    out_set_stream(f);
    return f;
  }();
  (void)sink;
  file_data = data;
  file_size = size;
  for (int pass = 0; pass < 2; ++pass) {
    file_pos = 0;
    record = MetaRecord{};
    listing_form = static_cast<WORD>(pass);
    reader.init(pass == 0 ? 128 : 4096, memory_read, memory_seek);
    reader.input_ready = true;
    print_header_section();
    reader.start_records(record);
    for (int guard = 0; guard < 1000000; ++guard) {
      if (reader.read_record(record, kIntegerCapacity, kPointCapacity) == 0) break;
      print_statement();
    }
    out_flush();
  }
  return 0;
}

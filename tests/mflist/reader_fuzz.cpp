// Fuzz target: any bytes as a metafile through the record reader, with the
// console lister's printer writing every record (both forms, both block
// sizes).
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "cli/mflist/listing.h"
#include "cli/mflist/listing_output.h"
#include "dos/dos.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static FILE* sink = [] {
    FILE* f = fopen("/dev/null", "w");
    out_set_stream(f);
    return f;
  }();
  (void)sink;
  for (int pass = 0; pass < 2; ++pass) {
    reader_memory_file(0, data, size);
    record = MetaRecord{};
    listing_form = static_cast<WORD>(pass);
    reader.init(pass == 0 ? 128 : 4096, reader_memory_read, reader_memory_seek);
    reader.input_handle = 0;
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

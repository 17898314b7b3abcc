// A report entry as the parent of a run keeps it: the few fields the
// summary and the progress lines read, and the entry's text as report.json
// holds it and its item on the gallery's index, both made where the entry
// was made (a worker, or the reader of the last report). The parent never
// parses an entry again, so that at archive scale it neither holds parsed
// entries nor spends its serial time on them.
#pragma once
#include <string>
#include <string_view>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

struct EntryRecord {
  std::string kind, status, input, reason;
  std::string folder;  // the output folder, by which the index groups
  std::string report;  // the entry as an element of report.json's files
  std::string item;    // its item on the index (a picture, or a failure)
  bool page = false;   // it has a gallery page (and its item is a picture's)
};

// The record of `entry`.
EntryRecord entry_record(const Json& entry);

// A record as bytes (through the workers' pipes and the spill file), and
// back; false for bytes that are no record.
std::string encode_record(const EntryRecord& record);
bool decode_record(std::string_view bytes, EntryRecord& record);

}  // namespace mfbatch

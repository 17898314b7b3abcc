// report.json: the run's options, a summary by kind and status, and one
// entry per input file. Its bytes depend only on the inputs and the options
// (no times, no process counts), so that runs can be compared.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"
#include "cli/mfbatch/run_files.h"

namespace mfbatch {

class EntrySpool;

// An entry as an element of the report's files, in the report's layout
// (a shard's entry holds its place in the whole run as "order").
std::string report_entry_text(const Json& entry);

// Writes the report of the spool's entries through the shared output rule,
// with `shard` > 0 a shard's; false with a message.
bool write_report(const std::string& path, const Json& options, const EntrySpool& entries, int shard, int shards,
                  std::string& error);

}  // namespace mfbatch

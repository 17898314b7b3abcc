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

// How reading a report back went.
enum class ReportRead { Missing, Damaged, Read };

// Reads a report (outside input, checked by check_report). Missing: there
// is none. Damaged: not JSON or not a report this program writes, with
// `problem` saying where; the document is then null.
ReportRead read_report(const std::string& path, bool shard, Json& document, std::string& problem);

// Writes the report of the spool's entries through the shared output rule,
// with `shard` > 0 a shard's; false with a message.
bool write_report(const std::string& path, const Json& options, const EntrySpool& entries, int shard, int shards,
                  std::string& error);

}  // namespace mfbatch

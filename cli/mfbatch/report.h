// report.json: the run's options, a summary by kind and status, and one
// entry per input file. Its bytes depend only on the inputs and the options
// (no times, no process counts), so that runs can be compared.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"
#include "cli/mfbatch/run_files.h"

namespace mfbatch {

// The report document of `entries`; with `shard` > 0 the shard's report
// (each entry keeps its place in the whole run as "order").
Json report_document(const Json& options, std::vector<Json> entries, int shard = 0, int shards = 0);

// How reading a report back went.
enum class ReportRead { Missing, Damaged, Read };

// Reads a report (outside input, checked by check_report). Missing: there
// is none. Damaged: not JSON or not a report this program writes, with
// `problem` saying where; the document is then null.
ReportRead read_report(const std::string& path, bool shard, Json& document, std::string& problem);

// Writes the report through the shared output rule; false with a message.
bool write_report(const std::string& path, const Json& document, std::string& error);

}  // namespace mfbatch

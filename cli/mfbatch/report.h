// report.json: the run's options, a summary by kind and status, and one
// entry per input file. Its bytes depend only on the inputs and the options
// (no times, no process counts), so that runs can be compared.
#pragma once
#include <string>
#include <vector>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

// The report document of `entries`; with `shard` > 0 the shard's report
// (each entry keeps its place in the whole run as "order").
Json report_document(const Json& options, const std::vector<Json>& entries, int shard = 0, int shards = 0);

// The report's name in the output folder.
std::string report_name(int shard, int shards);

// Reads a report; a missing or unreadable one gives a null document.
Json read_report(const std::string& path);

// Writes the report through the shared output rule; false with a message.
bool write_report(const std::string& path, const Json& document, std::string& error);

}  // namespace mfbatch

// A report read back (a previous run's, a shard's) is outside input: anyone
// who can write into the output folder can write it. Before any field of it
// is used, every entry is checked here: each field the run reads has its
// type, and every path made from it stays inside the output folder, by the
// rule that names archive members and input files (each part a safe name,
// as safe_component makes them), each output one of the entry's own.
#pragma once
#include <string>

#include "cli/mfbatch/convert.h"

namespace mfbatch {

// Whether `document` is a report this program could have written; false
// with `problem` naming the entry and what is wrong with it. With `shard`
// set every entry carries its place in the whole run ("order").
bool check_report(const Json& document, bool shard, std::string& problem);

// The same for the report's parts one at a time: the document around its
// files (with no files in it), and entry `index` (from 0) of its files.
bool check_report_frame(const Json& document, std::string& problem);
bool check_report_entry(const Json& entry, size_t index, bool shard, std::string& problem);

}  // namespace mfbatch

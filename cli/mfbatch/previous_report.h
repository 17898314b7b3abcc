// A report read back (the last run's for a re-run, the shards' for a
// merge): entry by entry, in batches parsed and checked on several threads,
// so that neither the report nor its parsed entries are ever held whole.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

#include "cli/mfbatch/convert.h"
#include "cli/mfbatch/entry_record.h"

namespace mfbatch {

enum class PreviousRead { Missing, Damaged, OtherOptions, Read };

// Reads the report at `path` (a shard's with `shard`), made with `options`
// or not (OtherOptions; with `options` null any options are the run's, and
// `found` gets them). `current(entry, job, record)`, on any of `threads`
// threads, gives the record of a checked entry still current and the job
// it stands for; `take(job, record)` then gets it, on the calling thread in
// the report's order. Damaged: not JSON or not a report (check_report),
// `problem` saying where. Whatever the outcome, what `take` was given is
// only the report's when the outcome is Read.
PreviousRead read_previous_report(const std::string& path, bool shard, const Json& options, int threads,
                                  const std::function<bool(Json& entry, size_t& job, EntryRecord& record)>& current,
                                  const std::function<void(size_t job, EntryRecord&& record)>& take,
                                  std::string& problem, Json* found = nullptr);

}  // namespace mfbatch

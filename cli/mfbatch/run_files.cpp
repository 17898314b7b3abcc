/*
 * Writes and recognises the file names a run reserves for itself; the pattern report_name prints
 * is the one shard_report_name scans back.
 */
#include "cli/mfbatch/run_files.h"

#include <cstdio>

#include "cli/mfbatch/safe_name.h"

namespace mfbatch {

std::string report_name(int shard, int shards) {
  if (!shards) return kReportName;
  return "report.shard-" + std::to_string(shard) + "-of-" + std::to_string(shards) + ".json";
}

bool shard_report_name(std::string_view name, int& shard, int& shards) {
  const std::string text(name);
  int end = 0;
  // %n is reached only once ".json" has matched; otherwise end stays 0 and the size test fails, as
  // it does for trailing text.
  return std::sscanf(text.c_str(), "report.shard-%d-of-%d.json%n", &shard, &shards, &end) == 2 &&
         static_cast<size_t>(end) == text.size();
}

bool is_run_file_name(std::string_view name) {
  const std::string key = clash_key(name);
  for (const char* own : {kReportName, kIndexName, kStyleName})
    if (key == own) return true;
  // Every shard report, whatever the division: a merge gathers them all.
  int k = 0, n = 0;
  return shard_report_name(key, k, n);
}

}  // namespace mfbatch

// The files a run writes at the root of its output tree for itself: the
// report (or a shard's), the gallery's index and its stylesheet. No input's
// output may take one of these names (the namer keeps them free).
#pragma once
#include <string>
#include <string_view>

namespace mfbatch {

inline constexpr const char* kReportName = "report.json";
inline constexpr const char* kIndexName = "index.html";
inline constexpr const char* kStyleName = "gallery.css";

// The report's name in the output folder: report.json, or a shard's
// report.shard-K-of-N.json.
std::string report_name(int shard, int shards);

// Whether `name` is a shard's report, and which.
bool shard_report_name(std::string_view name, int& shard, int& shards);

// Whether `name` (at the root, compared as a case-blind file system does)
// is one of the run's own files, or any shard's report.
bool is_run_file_name(std::string_view name);

}  // namespace mfbatch

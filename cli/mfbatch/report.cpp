// The report as JSON (nlohmann's ordered documents keep the keys in the
// order they were made, so equal runs give equal bytes).
#include "cli/mfbatch/report.h"

#include <fstream>

#include "cli/mfbatch/progress.h"
#include "cli/mfbatch/report_check.h"
#include "dos/output_file.h"

namespace mfbatch {

Json report_document(const Json& options, std::vector<Json> entries, int shard, int shards) {
  Tally tally;
  for (const Json& e : entries) tally.add(e);
  Json document;
  if (shards) document["shard"] = {shard, shards};
  document["options"] = options;
  Json summary;
  summary["files"] = entries.size();
  for (const char* status : {"converted", "skipped", "failed"}) summary[status] = tally.count(status);
  Json by_kind = Json::object();
  for (const auto& [kind, statuses] : tally.by_kind)
    for (const auto& [status, count] : statuses) by_kind[kind][status] = count;
  summary["by_kind"] = by_kind;
  document["summary"] = summary;
  // Moved in, not copied: at archive scale the entries are most of the
  // run's memory.
  Json files = Json::array();
  files.get_ref<Json::array_t&>() = std::move(entries);
  document["files"] = std::move(files);
  return document;
}

ReportRead read_report(const std::string& path, bool shard, Json& document, std::string& problem) {
  document = nullptr;
  std::ifstream in(path, std::ios::binary);
  if (!in) return ReportRead::Missing;
  Json read = Json::parse(in, nullptr, false);
  if (read.is_discarded()) {
    problem = "it is not JSON";
    return ReportRead::Damaged;
  }
  if (!check_report(read, shard, problem)) return ReportRead::Damaged;
  document = std::move(read);
  return ReportRead::Read;
}

bool write_report(const std::string& path, const Json& document, std::string& error) {
  const std::string text = document.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
  OutputFile out;
  // A failed write is remembered by the file: the commit says why.
  return out.open(path, error, false) && (out.write(text.data(), text.size()), out.commit(error));
}

}  // namespace mfbatch

// The report as JSON (nlohmann's ordered documents keep the keys in the
// order they were made, so equal runs give equal bytes).
#include "cli/mfbatch/report.h"

#include "cli/mfbatch/entry_spool.h"
#include "cli/mfbatch/progress.h"

namespace mfbatch {

std::string report_entry_text(const Json& entry) {
  const std::string flat = entry.dump(1, ' ', false, Json::error_handler_t::replace);
  // Two levels down in the document: every line two spaces further in
  // (a line break inside a text is written as \n, never as itself).
  std::string text;
  text.reserve(flat.size() + flat.size() / 8);
  text += "  ";
  size_t from = 0;
  for (size_t at; (at = flat.find('\n', from)) != std::string::npos; from = at + 1) {
    text.append(flat, from, at + 1 - from);
    text += "  ";
  }
  text.append(flat, from);
  return text;
}

bool write_report(const std::string& path, const Json& options, const EntrySpool& entries, int shard, int shards,
                  std::string& error) {
  const Tally& tally = entries.tally();
  Json document;
  if (shards) document["shard"] = {shard, shards};
  document["options"] = options;
  Json summary;
  summary["files"] = entries.count();
  for (const char* status : {"converted", "skipped", "failed"}) summary[status] = tally.count(status);
  Json by_kind = Json::object();
  for (const auto& [kind, statuses] : tally.by_kind)
    for (const auto& [status, count] : statuses) by_kind[kind][status] = count;
  summary["by_kind"] = by_kind;
  document["summary"] = summary;
  document["files"] = Json::array();
  // The document with no files, opened where they go.
  std::string head = document.dump(1, ' ', false, Json::error_handler_t::replace);
  constexpr std::string_view kNoFiles = "[]\n}";
  const bool any = entries.count() != 0;
  if (any) head.replace(head.size() - kNoFiles.size(), kNoFiles.size(), "[\n");
  const std::string tail = any ? "\n ]\n}\n" : "\n";
  const auto copy = [&](const Sink& sink) {
    return sink(head.data(), head.size()) && entries.copy_entries(sink) && sink(tail.data(), tail.size());
  };
  return write_gathered(path, copy, entries, error);
}

}  // namespace mfbatch

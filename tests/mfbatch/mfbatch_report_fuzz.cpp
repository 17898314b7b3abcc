// Reports read back (a shard's, a previous run's) are outside input. A
// document the check lets through is read by every reader of a report's
// fields (the summary, the merge's order, the report written again, each
// gallery page, its record) without a type error or a path outside the output folder.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "cli/mfbatch/entry_record.h"
#include "cli/mfbatch/gallery.h"
#include "cli/mfbatch/progress.h"
#include "cli/mfbatch/report.h"
#include "cli/mfbatch/report_check.h"
#include "cli/mfbatch/report_split.h"
#include "cli/mfbatch/safe_name.h"

// The split a re-run reads the last report with lets nothing through that
// a parse of the whole refuses, and gives what that parse gives.
void check_split(const uint8_t* data, size_t size) {
  std::vector<mfbatch::Json> elements;
  bool each = true;
  mfbatch::ReportSplit split([&](std::string&& text) {
    elements.push_back(mfbatch::Json::parse(text, nullptr, false));
    each = each && !elements.back().is_discarded();
  });
  const size_t cut = size ? data[0] % size : 0;
  split.feed(reinterpret_cast<const char*>(data), cut);
  split.feed(reinterpret_cast<const char*>(data) + cut, size - cut);
  std::string rest;
  if (!split.finish(rest) || !each) return;
  mfbatch::Json joined = mfbatch::Json::parse(rest, nullptr, false);
  if (joined.is_discarded() || (!elements.empty() && !joined.is_object())) return;
  if (!elements.empty()) joined["files"] = elements;
  const mfbatch::Json whole = mfbatch::Json::parse(data, data + size, nullptr, false);
  if (whole.is_discarded() || whole != joined) __builtin_trap();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  check_split(data, size);
  const mfbatch::Json document = mfbatch::Json::parse(data, data + size, nullptr, false);
  if (document.is_discarded()) return 0;
  for (const bool shard : {false, true}) {
    std::string problem;
    if (!mfbatch::check_report(document, shard, problem)) {
      if (problem.empty()) __builtin_trap();  // a refusal always says why
      continue;
    }
    std::vector<mfbatch::Json> entries;
    mfbatch::Tally tally;
    for (const mfbatch::Json& entry : document["files"]) {
      (void)entry.value("order", 0L);
      tally.add(entry);
      entries.push_back(entry);
    }
    for (size_t i = 0; i < entries.size(); ++i) {
      const std::string page = mfbatch::page_of(entries[i]);
      for (const std::string& part : mfbatch::split_member_path(page))
        if (part == ".." || page.starts_with("/")) __builtin_trap();
      if (!page.empty())
        (void)mfbatch::picture_page(entries[i], i ? &entries[i - 1] : nullptr,
                                    i + 1 < entries.size() ? &entries[i + 1] : nullptr);
    }
    for (const mfbatch::Json& entry : entries) {
      const mfbatch::EntryRecord record = mfbatch::entry_record(entry);
      mfbatch::EntryRecord back;
      if (!mfbatch::decode_record(mfbatch::encode_record(record), back) || back.report != record.report ||
          back.item != record.item)
        __builtin_trap();
    }
  }
  return 0;
}

// The entries of a run, gathered as they arrive (in any order) into
// scratch files in the order of the run: the report's entries, the index's
// items and its failures. The parent keeps a few numbers per entry, so its
// memory stays flat in the number of files; report.json and the index are
// copied from the scratch files at the end. Entries that arrive ahead of
// one still missing wait in memory, and beyond a few megabytes in a spill
// file.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "cli/mfbatch/entry_record.h"
#include "cli/mfbatch/progress.h"
#include "cli/mfbatch/scratch_file.h"

namespace mfbatch {

class EntrySpool {
 public:
  // For `count` entries, its scratch files in `root`.
  bool open(const std::string& root, size_t count, std::string& error);

  // Entry `index` (below count, each once).
  void put(size_t index, EntryRecord&& record);
  // Forgets every entry put so far.
  void clear();

  // Once every entry is in:
  size_t count() const { return count_; }
  const Tally& tally() const { return tally_; }
  // The entries with a gallery page, in order.
  const std::vector<uint32_t>& pages() const { return pages_; }
  size_t failures() const { return failures_; }
  // Entry `index` read back; false when it cannot be.
  bool entry(size_t index, Json& entry) const;
  // Writes the report's entries; the index's items by folder (the folders
  // by name, a folder's items in order), each folder between `open(folder)`
  // and `close`; the index's failures.
  bool copy_entries(const Sink& out) const;
  bool copy_items(const Sink& out, std::string (*open)(const std::string& folder), const std::string& close) const;
  bool copy_failures(const Sink& out) const;
  // Makes what was gathered readable by read and by other processes.
  bool flush();
  // Why the entries could not all be gathered ("" when they were): what
  // the report and the index cannot then be written for.
  std::string problem() const;

 private:
  void emit(EntryRecord&& record);
  // A record waiting for the ones before it: in memory, or in the spill file.
  struct Held {
    EntryRecord record;
    uint64_t offset = 0, size = 0;
    bool spilled = false;
  };
  // A run of neighbouring items of one folder in the items file.
  struct Run {
    uint32_t folder;
    uint64_t offset, size;
  };
  size_t count_ = 0, next_ = 0, failures_ = 0, held_bytes_ = 0;
  std::map<size_t, Held> held_;
  ScratchFile entries_, items_, failed_, spill_;
  std::vector<uint64_t> offsets_;  // where each entry's text begins, and the end
  std::vector<uint32_t> pages_;
  std::vector<Run> runs_;
  std::map<std::string, uint32_t> folders_;
  std::vector<const std::string*> folder_names_;
  Tally tally_;
};

// Writes `path` with the bytes `copy` gives its sink (a document made from
// the spool's scratch files), through the output-file rule, and leaves the
// file alone when it already holds exactly those bytes.
bool write_gathered(const std::string& path, const std::function<bool(const Sink&)>& copy, const EntrySpool& entries,
                    std::string& error);

}  // namespace mfbatch

// Gathering the entries in order.
#include "cli/mfbatch/entry_spool.h"

#include <algorithm>

#include "dos/output_file.h"

namespace mfbatch {
namespace {

// What may wait in memory for an entry still missing (a long conversion
// while the others go on, a re-run's first file made again) before the
// rest waits in the spill file.
constexpr size_t kHeldInMemory = 8u << 20;

// Written without its terminating zero, so two bytes; entry() takes the same two off to find where
// an entry ends.
constexpr const char kBetween[] = ",\n";

size_t record_bytes(const EntryRecord& r) {
  return r.kind.size() + r.status.size() + r.input.size() + r.reason.size() + r.folder.size() + r.report.size() +
         r.item.size();
}

}  // namespace

// `count` is how many entries the run must deliver; problem() compares it with those emitted.
bool EntrySpool::open(const std::string& root, size_t count, std::string& error) {
  count_ = count;
  offsets_.reserve(count + 1);
  return entries_.open(root, error) && items_.open(root, error) && failed_.open(root, error) &&
         spill_.open(root, error);
}

// The expected count stays, so the same number of entries must be put again from index 0.
void EntrySpool::clear() {
  next_ = failures_ = held_bytes_ = 0;
  held_.clear();
  for (ScratchFile* f : {&entries_, &items_, &failed_, &spill_}) f->clear();
  offsets_.clear();
  pages_.clear();
  runs_.clear();
  folders_.clear();
  folder_names_.clear();
  tally_ = Tally{};
}

// Each index is to come once, in any order. With 2, 0, 1 arriving, 2 is held, 0 is emitted at
// once, and 1 is emitted with 2 straight after it.
void EntrySpool::put(size_t index, EntryRecord&& record) {
  if (index != next_) {
    Held held;
    const size_t bytes = record_bytes(record);
    // The limit is on the sum, so a record larger than what is left of it spills while a smaller
    // one after it may still stay in memory.
    if (held_bytes_ + bytes > kHeldInMemory) {
      const std::string encoded = encode_record(record);
      held.offset = spill_.append(encoded);
      held.size = encoded.size();
      held.spilled = true;
    } else {
      held_bytes_ += bytes;
      held.record = std::move(record);
    }
    held_.emplace(index, std::move(held));
    return;
  }
  emit(std::move(record));
  bool flushed = false;
  // The lowest held index comes first, and emit() raises next_, so the loop stops at the first
  // gap.
  for (auto found = held_.begin(); found != held_.end() && found->first == next_; found = held_.erase(found)) {
    Held& held = found->second;
    if (!held.spilled) {
      // Counted before the move, which may leave the strings empty and the sum too high.
      held_bytes_ -= record_bytes(held.record);
      emit(std::move(held.record));
      continue;
    }
    // Nothing is appended to the spill file in this loop, so one successful flush serves all its
    // reads.
    if (!flushed) flushed = spill_.flush();
    std::string bytes;
    EntryRecord back;
    if (!spill_.read(held.offset, held.size, bytes) || !decode_record(bytes, back)) {
      // Only a failing disk loses a spilled record; the scratch file's
      // error then fails the run.
      back = EntryRecord{};
    }
    // Emitted even when empty: next_ must advance, or every later entry would stay held.
    emit(std::move(back));
  }
}

// Takes the entry of index next_, so callers must keep the order; the offsets, pages and runs all
// rest on it.
void EntrySpool::emit(EntryRecord&& r) {
  if (next_) entries_.append(kBetween, sizeof kBetween - 1);
  // Taken after the separator, so the offset is that of the entry's own first byte.
  offsets_.push_back(entries_.append(r.report));
  tally_.add(r.kind, r.status);
  if (r.page) {
    // A folder's number is its order of first appearance. The names are pointers to the map's
    // keys, which stay in place as others are added.
    auto [found, added] = folders_.emplace(r.folder, static_cast<uint32_t>(folder_names_.size()));
    if (added) folder_names_.push_back(&found->first);
    const uint64_t at = items_.append(r.item);
    // Items of one folder that follow each other lie together in the file and make one run:
    // folders a, a, b, a give three runs.
    if (!runs_.empty() && runs_.back().folder == found->second)
      runs_.back().size += r.item.size();
    else
      runs_.push_back({found->second, at, r.item.size()});
    pages_.push_back(static_cast<uint32_t>(next_));
  } else if (!r.item.empty()) {
    failed_.append(r.item);
    ++failures_;
  }
  ++next_;
}

bool EntrySpool::flush() {
  bool ok = true;
  // flush() stands before `ok` so that a failure in one file does not keep the others from being
  // flushed.
  for (ScratchFile* f : {&entries_, &items_, &failed_, &spill_}) ok = f->flush() && ok;
  return ok;
}

std::string EntrySpool::problem() const {
  // A file's error is told before a wrong count, as the more exact reason.
  for (const ScratchFile* f : {&entries_, &items_, &failed_, &spill_})
    if (!f->error().empty()) return f->error();
  if (next_ != count_) return "an entry was lost";
  return "";
}

bool EntrySpool::entry(size_t index, Json& entry) const {
  if (index >= offsets_.size()) return false;
  // With offsets 0 and 102, entry 0 ends at 100; the last entry has no separator after it and ends
  // with the file.
  const uint64_t end = index + 1 < offsets_.size() ? offsets_[index + 1] - (sizeof kBetween - 1) : entries_.size();
  std::string text;
  if (!entries_.read(offsets_[index], static_cast<size_t>(end - offsets_[index]), text)) return false;
  entry = Json::parse(text, nullptr, false);
  return !entry.is_discarded();
}

bool EntrySpool::copy_entries(const Sink& out) const { return entries_.copy_to(out, 0, entries_.size()); }

bool EntrySpool::copy_failures(const Sink& out) const { return failed_.copy_to(out, 0, failed_.size()); }

bool EntrySpool::copy_items(const Sink& out, std::string (*open)(const std::string& folder),
                            const std::string& close) const {
  // The folders by name; within one, its runs in the run's order.
  std::vector<uint32_t> rank(folder_names_.size());
  uint32_t n = 0;
  // The map runs by name, so this turns numbers into places: if b came first (0) and a second (1),
  // a gets rank 0 and b rank 1.
  for (const auto& [name, id] : folders_) rank[id] = n++;
  std::vector<const Run*> order;
  order.reserve(runs_.size());
  for (const Run& r : runs_) order.push_back(&r);
  // Stable, because runs of one folder compare equal and must keep their order.
  std::stable_sort(order.begin(), order.end(),
                   [&](const Run* a, const Run* b) { return rank[a->folder] < rank[b->folder]; });
  const Run* last = nullptr;
  for (const Run* r : order) {
    if (!last || last->folder != r->folder) {
      // The previous folder is closed only when another opens; the last is closed after the loop,
      // and with no runs nothing is written.
      const std::string text = (last ? close : "") + open(*folder_names_[r->folder]);
      if (!out(text.data(), text.size())) return false;
    }
    if (!items_.copy_to(out, r->offset, r->size)) return false;
    last = r;
  }
  return !last || out(close.data(), close.size());
}

// `copy` may run twice, first against the old file and then into the new one, so it must give the
// same bytes each time. An identical file is left untouched.
bool write_gathered(const std::string& path, const std::function<bool(const Sink&)>& copy, const EntrySpool& entries,
                    std::string& error) {
  {
    SameBytes old(path);
    if (copy(old.sink()) && old.same()) return true;
  }
  OutputFile out;
  if (!out.open(path, error, false)) return false;
  // A failed write is remembered by the file: the commit says why.
  if (!copy([&](const char* data, size_t size) { return out.write(data, size); }) && !out.error_number()) {
    // The output itself has no error here, so the copy's source failed; the partial file is
    // dropped rather than committed.
    out.discard();
    error = "cannot write " + path + ": " +
            (entries.problem().empty() ? "its scratch file cannot be read back" : entries.problem());
    return false;
  }
  return out.commit(error);
}

}  // namespace mfbatch

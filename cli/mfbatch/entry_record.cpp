// Making, encoding and decoding entry records.
#include "cli/mfbatch/entry_record.h"

#include <cstdint>
#include <cstring>

#include "cli/mfbatch/gallery.h"
#include "cli/mfbatch/report.h"

namespace mfbatch {
namespace {

// The text fields in their encoded order.
constexpr std::string EntryRecord::*kFields[] = {&EntryRecord::kind,   &EntryRecord::status, &EntryRecord::input,
                                                 &EntryRecord::reason, &EntryRecord::folder, &EntryRecord::report,
                                                 &EntryRecord::item};

// The length goes out in the machine's own byte order, and decode_record copies it back the same
// way, so the encoding is for processes on one machine.
void put_length(std::string& out, uint32_t n) {
  char bytes[4];
  std::memcpy(bytes, &n, 4);
  out.append(bytes, 4);
}

}  // namespace

EntryRecord entry_record(const Json& entry) {
  EntryRecord r;
  r.kind = entry.value("kind", "unknown");
  r.status = entry.value("status", "failed");
  r.input = entry.value("input", "");
  r.reason = entry.value("reason", "");
  r.folder = entry.value("folder", "");
  r.report = report_entry_text(entry);
  r.page = has_page(entry);
  // A page's item wins over the status: a failed entry that still has a page goes in as a picture.
  // An entry with neither keeps an empty item, which the spool takes as nothing to list.
  if (r.page)
    r.item = index_item(entry);
  else if (r.status == "failed")
    r.item = failure_item(entry);
  return r;
}

std::string encode_record(const EntryRecord& record) {
  // One byte for the page flag, then four of length before each of the seven fields: a record of
  // empty fields takes 29 bytes.
  size_t size = 1;
  for (auto field : kFields) size += 4 + (record.*field).size();
  std::string out;
  out.reserve(size);
  out += record.page ? 'p' : '-';
  for (auto field : kFields) {
    put_length(out, static_cast<uint32_t>((record.*field).size()));
    out += record.*field;
  }
  return out;
}

// Since `at` never passes the end, the subtractions below cannot wrap, and a length is checked
// before its bytes are taken. Bytes left over also make it false. On false, `record` may already
// be partly filled.
bool decode_record(std::string_view bytes, EntryRecord& record) {
  if (bytes.empty() || (bytes[0] != 'p' && bytes[0] != '-')) return false;
  record.page = bytes[0] == 'p';
  size_t at = 1;
  for (auto field : kFields) {
    uint32_t n;
    if (bytes.size() - at < 4) return false;
    std::memcpy(&n, bytes.data() + at, 4);
    at += 4;
    if (bytes.size() - at < n) return false;
    (record.*field).assign(bytes.data() + at, n);
    at += n;
  }
  return at == bytes.size();
}

}  // namespace mfbatch

// libarchive with the two formats GEM collections came in.
#include "cli/mfbatch/archive.h"

#include <archive.h>
#include <archive_entry.h>

#include <cstring>

namespace mfbatch {
namespace {

// Gives a handle the caller must release with archive_read_free, or null with `error` set, in
// which case the handle is already freed.
struct archive* open_archive(const std::string& host_path, std::string& error) {
  struct archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  archive_read_support_format_lha(a);
  archive_read_support_filter_none(a);
  if (archive_read_open_filename(a, host_path.c_str(), 1 << 16) != ARCHIVE_OK) {
    // Copied into `error` before the free, because the text belongs to the handle.
    error = archive_error_string(a) ? archive_error_string(a) : "not a readable archive";
    archive_read_free(a);
    return nullptr;
  }
  return a;
}

std::string reason(struct archive* a) {
  const char* text = archive_error_string(a);
  return text ? text : "the archive is damaged";
}

}  // namespace

bool looks_like_archive(const uint8_t* data, size_t size) {
  // A ZIP with no members has no local record and starts with its end record, so both marks count.
  if (size >= 4 && data[0] == 'P' && data[1] == 'K' &&
      ((data[2] == 3 && data[3] == 4) || (data[2] == 5 && data[3] == 6)))
    return true;
  // An LHA header: its size, a checksum, then the method "-lh?-" or "-lz?-".
  return size >= 7 && data[2] == '-' && data[3] == 'l' && (data[4] == 'h' || data[4] == 'z') &&
         data[6] == '-';
}

bool list_archive(const std::string& host_path, std::vector<ArchiveMember>& members,
                  std::string& error) {
  members.clear();
  struct archive* a = open_archive(host_path, error);
  if (!a) return false;
  struct archive_entry* entry;
  long index = 0;
  int status;
  // A warning still yields a usable entry; any other status ends the loop, and only end of archive
  // counts as success below.
  while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
    ArchiveMember m;
    // Folders and links take a number too, so that the index agrees with the count
    // ArchiveReader::read keeps in next_.
    m.index = index++;
    const char* path = archive_entry_pathname(entry);
    m.path = path ? path : "";
    // 0 also stands for a size the archive does not state.
    m.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    m.regular = archive_entry_filetype(entry) == AE_IFREG;
    members.push_back(std::move(m));
  }
  const bool ok = status == ARCHIVE_EOF;
  // The entries listed before the failure stay in `members`.
  if (!ok) error = reason(a);
  archive_read_free(a);
  return ok;
}

bool ArchiveReader::open(const std::string& host_path, std::string& error) {
  close();
  archive_ = open_archive(host_path, error);
  if (!archive_) return false;
  path_ = host_path;
  next_ = 0;
  return true;
}

void ArchiveReader::close() {
  if (archive_) archive_read_free(archive_);
  archive_ = nullptr;
  path_.clear();
  next_ = 0;
}

bool ArchiveReader::read(const std::string& host_path, long index, size_t limit,
                         std::vector<uint8_t>& data, std::string& error) {
  data.clear();
  // The stream only runs forward. After entry 5 next_ is 6: asking for 7 passes over 6 in the same
  // pass, while asking for 5 again reopens the archive and starts from 0.
  if (!archive_ || path_ != host_path || index < next_) {
    if (!open(host_path, error)) return false;
  }
  struct archive_entry* entry = nullptr;
  for (;;) {
    const int status = archive_read_next_header(archive_, &entry);
    if (status != ARCHIVE_OK && status != ARCHIVE_WARN) {
      error = status == ARCHIVE_EOF ? "the member is missing from the archive" : reason(archive_);
      close();
      return false;
    }
    // Counts skipped headers as well, so on leaving the loop next_ is index + 1.
    if (next_++ == index) break;
  }
  uint8_t chunk[65536];
  for (;;) {
    const la_ssize_t got = archive_read_data(archive_, chunk, sizeof chunk);
    if (got < 0) {
      error = reason(archive_);
      close();  // the stream is lost after a failed read
      return false;
    }
    if (got == 0) return true;
    // Tested on the bytes really unpacked, before they are appended: exactly `limit` bytes pass,
    // and `data` never grows beyond it.
    if (data.size() + static_cast<size_t>(got) > limit) {
      error = "larger than " + std::to_string(limit >> 20) + " MB";
      data.clear();
      return false;  // the next header can still be read: the rest is skipped
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

}  // namespace mfbatch

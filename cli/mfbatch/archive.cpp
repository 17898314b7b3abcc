// libarchive with the two formats GEM collections came in.
#include "cli/mfbatch/archive.h"

#include <archive.h>
#include <archive_entry.h>
#include <locale.h>

#include <cstring>

namespace mfbatch {
namespace {

// LHA names reach the program only through a conversion to Unicode, which
// libarchive makes in the thread's locale and which fails, for the whole
// archive, on any byte the locale cannot read. The names are therefore
// read as ISO-8859-1 (every byte one character of the same number) in a
// UTF-8 locale, and turned back into their bytes (lha_name_bytes): the
// bytes then follow the rule of every other name (UTF-8, else code page
// 437). The locale is the thread's own and only while libarchive works.
class ArchiveLocale {
 public:
  ArchiveLocale() {
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    if (utf8) before_ = uselocale(utf8);
  }
  ~ArchiveLocale() {
    if (before_) uselocale(before_);
  }
  ArchiveLocale(const ArchiveLocale&) = delete;
  ArchiveLocale& operator=(const ArchiveLocale&) = delete;

 private:
  locale_t before_ = nullptr;
};

// The bytes of a name read as ISO-8859-1 and given as UTF-8.
std::string lha_name_bytes(const char* utf8) {
  std::string bytes;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p; ++p) {
    if (*p < 0x80) {
      bytes += static_cast<char>(*p);
    } else if ((*p & 0xE0) == 0xC0 && (p[1] & 0xC0) == 0x80) {
      bytes += static_cast<char>(((*p & 0x1F) << 6) | (p[1] & 0x3F));
      ++p;
    } else {
      bytes += '_';  // not a character of one byte: none that the reading gives
    }
  }
  return bytes;
}

// An entry's path as the archive stores it (its bytes).
std::string stored_path(struct archive* a, struct archive_entry* entry) {
  if (archive_format(a) == ARCHIVE_FORMAT_LHA) {
    const char* utf8 = archive_entry_pathname_utf8(entry);
    return utf8 ? lha_name_bytes(utf8) : "";
  }
  const char* path = archive_entry_pathname(entry);
  return path ? path : "";
}

struct archive* open_archive(const std::string& host_path, std::string& error) {
  struct archive* a = archive_read_new();
  archive_read_support_format_zip(a);
  archive_read_support_format_lha(a);
  archive_read_support_filter_none(a);
  archive_read_set_format_option(a, "lha", "hdrcharset", "ISO-8859-1");
  if (archive_read_open_filename(a, host_path.c_str(), 1 << 16) != ARCHIVE_OK) {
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
  const ArchiveLocale locale;
  struct archive* a = open_archive(host_path, error);
  if (!a) return false;
  struct archive_entry* entry;
  long index = 0;
  int status;
  while ((status = archive_read_next_header(a, &entry)) == ARCHIVE_OK || status == ARCHIVE_WARN) {
    ArchiveMember m;
    m.index = index++;
    m.path = stored_path(a, entry);
    m.size = archive_entry_size_is_set(entry) ? archive_entry_size(entry) : 0;
    m.regular = archive_entry_filetype(entry) == AE_IFREG;
    members.push_back(std::move(m));
  }
  const bool ok = status == ARCHIVE_EOF;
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
  const ArchiveLocale locale;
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
    if (data.size() + static_cast<size_t>(got) > limit) {
      error = "larger than " + std::to_string(limit >> 20) + " MB";
      data.clear();
      return false;  // the next header can still be read: the rest is skipped
    }
    data.insert(data.end(), chunk, chunk + got);
  }
}

}  // namespace mfbatch

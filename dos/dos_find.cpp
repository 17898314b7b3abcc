// Find first and find next over a host folder, by DOS names.
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/short_names.h"

namespace {

// The searches under way, by the number kept in the transfer area. A
// program that starts more searches than there are places loses the
// oldest, as a DOS program that reuses its transfer area does.
struct Search {
  std::string folder;   // host
  std::string pattern;  // the DOS pattern's last part
  WORD attributes = 0;
  std::vector<DosFolderEntry> entries;
  size_t next = 0;
};

constexpr int kSearches = 64;
Search g_searches[kSearches];
uint32_t g_started = 0;

void finish(WORD ax, bool failed) {
  dos_regs.error = failed ? 1 : 0;
  dos_regs.ax = static_cast<uint16_t>(ax);
}

uint32_t search_number(const DosFindData* dta) {
  uint32_t n;
  std::memcpy(&n, dta->reserved, sizeof n);
  return n;
}

// Fills the block with the next match; false when there is none.
bool next_match(Search& s, DosFindData* dta) {
  while (s.next < s.entries.size()) {
    const DosFolderEntry& e = s.entries[s.next++];
    struct stat st;
    const std::string host = (s.folder == "/" ? "" : s.folder) + "/" + e.host;
    if (::stat(host.c_str(), &st) != 0) continue;
    const bool folder = S_ISDIR(st.st_mode);
    if (folder ? !(s.attributes & kDosAttributeFolder) : !S_ISREG(st.st_mode)) continue;
    if (!dos_pattern_match(s.pattern, e.dos)) continue;
    dta->attribute = folder ? kDosAttributeFolder : (::access(host.c_str(), W_OK) != 0 ? kDosAttributeReadOnly : 0);
    std::tm t = {};
    const time_t when = st.st_mtime;
    localtime_r(&when, &t);
    const int year = t.tm_year + 1900 < 1980 ? 1980 : t.tm_year + 1900 > 2107 ? 2107 : t.tm_year + 1900;
    dta->date = static_cast<uint16_t>(((year - 1980) << 9) | ((t.tm_mon + 1) << 5) | t.tm_mday);
    dta->time = static_cast<uint16_t>((t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec / 2));
    dta->size = folder ? 0 : st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
    std::memset(dta->name, 0, sizeof dta->name);
    std::memcpy(dta->name, e.dos.data(), std::min(e.dos.size(), sizeof dta->name - 1));
    return true;
  }
  return false;
}

}  // namespace

WORD DosFindFirst(const char* pattern, WORD attributes, DosFindData* dta) {
  dos_regs.ax = 0x4E00;
  dos_regs.cx = static_cast<uint16_t>(attributes);
  const std::string name = pattern ? pattern : "";
  const size_t cut = name.find_last_of("\\/:");
  std::string folder = cut == std::string::npos ? "." : name.substr(0, cut + 1);
  if (cut != std::string::npos && name[cut] == ':') folder += '\\';  // "C:*.GEM": the drive's current folder
  const std::string host = dos_path_to_host(folder.c_str());
  struct stat st;
  if (host.empty() || ::stat(host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    finish(kDosPathNotFound, true);
    return kDosPathNotFound;
  }
  const uint32_t number = g_started++;
  Search& s = g_searches[number % kSearches];
  s.folder = host;
  s.pattern = cut == std::string::npos ? name : name.substr(cut + 1);
  if (s.pattern.empty()) s.pattern = "*.*";
  s.attributes = attributes;
  s.entries = dos_folder_names(host);
  s.next = 0;
  std::memset(dta->reserved, 0, sizeof dta->reserved);
  std::memcpy(dta->reserved, &number, sizeof number);
  if (!next_match(s, dta)) {
    finish(kDosNoMoreFiles, true);
    return kDosNoMoreFiles;
  }
  finish(0, false);
  return 0;
}

WORD DosFindNext(DosFindData* dta) {
  dos_regs.ax = 0x4F00;
  const uint32_t number = search_number(dta);
  Search& s = g_searches[number % kSearches];
  if (number >= g_started || number + kSearches < g_started || !next_match(s, dta)) {
    finish(kDosNoMoreFiles, true);
    return kDosNoMoreFiles;
  }
  finish(0, false);
  return 0;
}

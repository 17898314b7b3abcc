// The file selector's view of the host: DOS patterns and folder listings.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>

#include "dos/dos.h"
#include "runtime/aes/fsel.h"

namespace gemrt::aes {

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void split_name(const std::string& name, std::string& base, std::string& ext) {
  size_t dot = name.find('.');
  if (dot == std::string::npos) {
    base = name;
    ext.clear();
  } else {
    base = name.substr(0, dot);
    ext = name.substr(dot + 1);
  }
}

// One part (name or extension) against its pattern part.
bool match_part(const std::string& pattern, const std::string& part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    char p = pattern[i];
    if (p == '*') return true;
    if (p == '?') continue;  // any character, or none at the end
    if (i >= part.size() || p != part[i]) return false;
  }
  // Characters beyond the pattern only match when they were covered by '?'.
  return part.size() <= pattern.size();
}

bool dos_name_char(unsigned char c) {
  return std::isalnum(c) || c >= 0x80 || (c && std::string("_$#&@!%()-{}'`^~").find(char(c)) !=
                                                    std::string::npos);
}

// Whether a host name can be shown as a DOS 8.3 name.
bool fits_dos(const std::string& name) {
  if (name.empty() || name[0] == '.') return false;
  std::string base, ext;
  split_name(name, base, ext);
  if (base.empty() || base.size() > 8 || ext.size() > 3) return false;
  if (ext.find('.') != std::string::npos) return false;
  for (char c : base + ext)
    if (!dos_name_char(static_cast<unsigned char>(c))) return false;
  if (name.back() == '.') return false;
  return true;
}

}  // namespace

bool dos_pattern_match(const std::string& pattern, const std::string& name) {
  std::string pb, pe, nb, ne;
  split_name(upper(pattern), pb, pe);
  split_name(upper(name), nb, ne);
  if (pattern.find('.') == std::string::npos) pe.clear();
  return match_part(pb, nb) && match_part(pe, ne);
}

void split_fsel_path(const std::string& path, std::string& directory, std::string& pattern) {
  size_t cut = path.find_last_of("\\:");
  if (cut == std::string::npos) {
    directory.clear();
    pattern = path;
  } else {
    directory = path.substr(0, cut + 1);
    pattern = path.substr(cut + 1);
    // A drive alone ("C:*.GEM") is listed from its root, where the program
    // that gets the line back puts the name picked (dos/full_name.h).
    if (path[cut] == ':') directory += '\\';
  }
  if (pattern.empty()) pattern = "*.*";
}

std::string parent_directory(const std::string& directory) {
  // "C:\A\B\" -> "C:\A\"; "C:\" and "C:" stay.
  std::string d = directory;
  if (d.size() >= 2 && d.back() == '\\') d.pop_back();
  size_t cut = d.find_last_of("\\:");
  if (cut == std::string::npos) return directory;
  if (d[cut] == ':' && cut + 1 == d.size()) return directory;  // a drive alone
  if (cut + 1 == d.size()) return directory;
  return d.substr(0, cut + 1) + (d[cut] == ':' ? "\\" : "");
}

bool read_fsel_folder(const std::string& directory, const std::string& pattern,
                      std::vector<FselEntry>& entries) {
  entries.clear();
  std::string dos = directory.empty() ? std::string(".") : directory;
  std::string host = dos_path_to_host(dos.c_str());
  if (host.empty()) return false;
  DIR* dir = opendir(host.c_str());
  if (!dir) return false;
  while (dirent* d = readdir(dir)) {
    std::string name = d->d_name;
    if (!fits_dos(name)) continue;
    std::string full = host + (host.back() == '/' ? "" : "/") + name;
    struct stat st;
    if (::stat(full.c_str(), &st) != 0) continue;
    FselEntry e;
    e.name = upper(name);
    e.folder = S_ISDIR(st.st_mode);
    if (!e.folder && (!S_ISREG(st.st_mode) || !dos_pattern_match(pattern, e.name))) continue;
    entries.push_back(e);
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(), [](const FselEntry& a, const FselEntry& b) {
    if (a.folder != b.folder) return a.folder;
    return a.name < b.name;
  });
  entries.erase(std::unique(entries.begin(), entries.end(),
                            [](const FselEntry& a, const FselEntry& b) {
                              return a.name == b.name && a.folder == b.folder;
                            }),
                entries.end());
  return true;
}

}  // namespace gemrt::aes

// DOS names and aliases of host files.
//
// The rule, applied to a folder's entries in the order of their host names:
// 1. A name that DOS can hold as it is keeps it, in upper case: at most
//    eight characters, a dot and at most three, each a letter, a digit, one
//    of _$#&@!%()-{}'`^~, or a byte above 127 when the name is not UTF-8
//    (such bytes are a DOS code page's own). When several differ only in
//    case, the first keeps it.
// 2. Every other entry gets BASE~N.EXT: BASE is the first characters of
//    the name before its last dot, EXT the first three after it, in upper
//    case, without spaces and dots, with any other character DOS refuses,
//    and each non-ASCII character of a UTF-8 name, written `_`; N is the
//    lowest number from 1 that makes the name unique in the folder, and
//    BASE is cut so that BASE~N has at most eight characters.
#include "dos/short_names.h"

#include <dirent.h>

#include <algorithm>
#include <cctype>
#include <set>

namespace {

std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool dos_punctuation(unsigned char c) { return c && std::string("_$#&@!%()-{}'`^~").find(static_cast<char>(c)) != std::string::npos; }

// Whether the bytes are UTF-8 with at least one character beyond ASCII.
bool non_ascii_utf8(const std::string& s) {
  bool beyond = false;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || i + extra >= s.size() + (extra ? 0 : 1)) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    beyond = beyond || extra > 0;
    i += static_cast<size_t>(extra) + 1;
  }
  return beyond;
}

bool kept_char(unsigned char c, bool utf8) {
  return std::isalnum(c) || dos_punctuation(c) || (c >= 0x80 && !utf8);
}

// The name DOS can hold as it is, in upper case, or "" when it cannot.
std::string plain_dos_name(const std::string& name) {
  if (name.empty() || name[0] == '.' || name.back() == '.') return "";
  const bool utf8 = non_ascii_utf8(name);
  if (utf8) return "";
  const size_t dot = name.find('.');
  const std::string base = name.substr(0, dot);
  const std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty() || base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) return "";
  for (unsigned char c : base + ext)
    if (!kept_char(c, false)) return "";
  return upper(name);
}

// `part` with what DOS refuses taken out or written `_`, in upper case.
std::string alias_part(const std::string& part, bool utf8) {
  std::string out;
  for (size_t i = 0; i < part.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(part[i]);
    if (c == ' ' || c == '.') continue;
    if (utf8 && c >= 0x80) {
      // One `_` for the whole character.
      if ((c & 0xC0) != 0x80) out += '_';
      continue;
    }
    out += kept_char(c, utf8) ? static_cast<char>(std::toupper(c)) : '_';
  }
  return out;
}

std::string alias_of(const std::string& name, const std::set<std::string>& taken) {
  const bool utf8 = non_ascii_utf8(name);
  const size_t dot = name.find_last_of('.');
  const bool has_ext = dot != std::string::npos && dot > 0;
  std::string base = alias_part(has_ext ? name.substr(0, dot) : name, utf8);
  std::string ext = has_ext ? alias_part(name.substr(dot + 1), utf8) : "";
  if (base.empty()) base = "_";
  if (ext.size() > 3) ext.resize(3);
  for (long n = 1;; ++n) {
    const std::string tail = "~" + std::to_string(n);
    const std::string alias = base.substr(0, 8 - std::min<size_t>(tail.size(), 7)) + tail + (ext.empty() ? "" : "." + ext);
    if (!taken.count(alias)) return alias;
  }
}

}  // namespace

std::vector<DosFolderEntry> dos_folder_names(const std::string& host_folder) {
  std::vector<std::string> names;
  if (DIR* d = opendir(host_folder.empty() ? "." : host_folder.c_str())) {
    while (dirent* e = readdir(d))
      if (e->d_name[0] != '.') names.emplace_back(e->d_name);
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  std::vector<DosFolderEntry> entries(names.size());
  std::set<std::string> taken;
  for (size_t i = 0; i < names.size(); ++i) {
    entries[i].host = names[i];
    const std::string plain = plain_dos_name(names[i]);
    if (!plain.empty() && taken.insert(plain).second) entries[i].dos = plain;
  }
  for (DosFolderEntry& e : entries) {
    if (!e.dos.empty()) continue;
    e.dos = alias_of(e.host, taken);
    taken.insert(e.dos);
  }
  return entries;
}

std::string dos_host_name(const std::string& host_folder, const std::string& dos_name) {
  const std::string wanted = upper(dos_name);
  for (const DosFolderEntry& e : dos_folder_names(host_folder))
    if (e.dos == wanted) return e.host;
  return "";
}

namespace {

bool same_ignoring_case(const char* a, const std::string& b) {
  size_t i = 0;
  for (; a[i] && i < b.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i]))) return false;
  return !a[i] && i == b.size();
}

}  // namespace

std::string host_name_any_case(const std::string& host_folder, const std::string& name) {
  DIR* d = opendir(host_folder.empty() ? "." : host_folder.c_str());
  if (!d) return "";
  std::string found;
  while (const dirent* e = readdir(d)) {
    if (!same_ignoring_case(e->d_name, name)) continue;
    if (name == e->d_name) {
      found = name;
      break;
    }
    if (found.empty() || std::string(e->d_name) < found) found = e->d_name;
  }
  closedir(d);
  return found;
}

namespace {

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

}  // namespace

bool dos_pattern_match(const std::string& pattern, const std::string& name) {
  std::string pb, pe, nb, ne;
  split_name(upper(pattern), pb, pe);
  split_name(upper(name), nb, ne);
  if (pattern.find('.') == std::string::npos) pe.clear();
  return match_part(pb, nb) && match_part(pe, ne);
}

// Safe output names.
#include "cli/mfbatch/safe_name.h"

#include <iconv.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace mfbatch {
namespace {

// Reads the count of continuation bytes off each lead byte; 0xC0, 0xC1 and 0xF5 upward start no
// sequence. An empty string passes.
bool valid_utf8(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    size_t more;
    if (c < 0x80) more = 0;
    else if (c >= 0xC2 && c <= 0xDF) more = 1;
    else if (c >= 0xE0 && c <= 0xEF) more = 2;
    else if (c >= 0xF0 && c <= 0xF4) more = 3;
    else return false;
    // `i` is below `s.size()`, so the subtraction can't wrap. A lone 0xC3 as the last byte has
    // more = 1 against 0 left and fails.
    if (more > s.size() - i - 1) return false;
    for (size_t k = 1; k <= more; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += more + 1;
  }
  return true;
}

// Code page 437 through iconv; a byte it cannot convert becomes '_'.
std::string from_cp437(std::string_view raw) {
  std::string out;
  iconv_t cd = iconv_open("UTF-8", "CP437");
  // With no converter for this code page, ASCII bytes are kept and each higher byte becomes '_'.
  if (cd == reinterpret_cast<iconv_t>(-1)) {
    for (char c : raw) out += static_cast<unsigned char>(c) < 0x80 ? c : '_';
    return out;
  }
  // One byte per iconv call, so a failed conversion costs one '_' and not the rest of the name.
  for (char c : raw) {
    char in[1] = {c}, buffer[8];
    char* in_p = in;
    char* out_p = buffer;
    size_t in_left = 1, out_left = sizeof buffer;
    if (iconv(cd, &in_p, &in_left, &out_p, &out_left) == static_cast<size_t>(-1))
      out += '_';
    else
      out.append(buffer, static_cast<size_t>(out_p - buffer));
  }
  iconv_close(cd);
  return out;
}

// Compares only what precedes the first dot, without trailing spaces and in upper case: "con .txt"
// gives "CON" and matches.
bool is_device_name(std::string_view name) {
  std::string stem(name.substr(0, name.find('.')));
  while (!stem.empty() && stem.back() == ' ') stem.pop_back();
  for (char& c : stem) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CLOCK$"};
  for (const char* d : kDevices)
    if (stem == d) return true;
  return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
         stem[3] >= '0' && stem[3] <= '9';
}

// Where a UTF-8 character starts at or before `at`.
size_t char_start(std::string_view s, size_t at) {
  while (at > 0 && (static_cast<unsigned char>(s[at]) >> 6) == 2) --at;
  return at;
}

}  // namespace

std::string name_as_utf8(std::string_view raw) {
  return valid_utf8(raw) ? std::string(raw) : from_cp437(raw);
}

std::string safe_component(std::string_view utf8) {
  std::string name;
  for (char c : utf8) {
    const unsigned char u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up pass unchanged, so multi-byte characters stay whole.
    name += (u < 0x20 || u == 0x7F || std::strchr("<>:\"/\\|?*", c)) ? '_' : c;
  }
  // Cut first: what the cut leaves at the end is checked like any end.
  if (name.size() > kMaxNameBytes) {
    // Keep a short extension: it tells the kind of file.
    const size_t dot = name.rfind('.');
    // The 16 bytes include the dot. A 300-byte name ending in ".GEM" keeps at most 196 bytes of
    // stem, 200 in total; `char_start` may lower that to avoid splitting a character.
    std::string extension = dot != std::string::npos && name.size() - dot <= 16 ? name.substr(dot) : "";
    const size_t keep = char_start(name, kMaxNameBytes - extension.size());
    name = name.substr(0, keep) + extension;
  }
  if (name.empty() || name == "." || name == "..") return "_";
  // Replaces rather than removes, so the length stays within the cut: "A. ." becomes "A___".
  for (size_t i = name.size(); i > 0 && (name[i - 1] == '.' || name[i - 1] == ' '); --i)
    name[i - 1] = '_';
  if (is_device_name(name)) {
    name.insert(0, "_");
    // "_CON..." is no device: a second pass only cuts what the '_' made long.
    if (name.size() > kMaxNameBytes) return safe_component(name);
  }
  return name;
}

std::string clash_key(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return key;
}

std::string numbered(std::string_view name, int n) {
  const size_t dot = name.rfind('.');
  const std::string mark = "~" + std::to_string(n);
  // A name without a dot, or whose last dot is its first byte, gets the mark at its end: ".folder"
  // gives ".folder~2", not "~2.folder".
  if (dot == std::string::npos || dot == 0) return std::string(name) + mark;
  return std::string(name.substr(0, dot)) + mark + std::string(name.substr(dot));
}

std::vector<std::string> split_member_path(std::string_view path) {
  std::vector<std::string> parts;
  size_t start = 0;
  // Runs one step past the end, so that the end closes the last part as a separator would.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && path[i] != '/' && path[i] != '\\') continue;
    std::string_view part = path.substr(start, i - start);
    // ".." is kept here; it becomes "_" once the part goes through `safe_component`.
    if (!part.empty() && part != ".") parts.emplace_back(part);
    start = i + 1;
  }
  return parts;
}

}  // namespace mfbatch

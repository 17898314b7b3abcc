// The US PC keyboard: scan codes, their characters, and key names.
#include "runtime/screen/keys.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace gemrt {

namespace {

// Translates between scan codes, characters and script key names, with one table indexed by scan
// code behind all of it. key_code_for_scan reads the table forwards to build a key word, and
// key_scan_for_char searches it backwards for the key that types a character. parse_key strips the
// modifier prefixes first, then tries the rest as one character, as a name and as a number, in
// that order. The tables are constant, so no call depends on an earlier one.
struct ScanChars {
  unsigned char normal, shifted;
};

// Characters of the main keys by set-1 scan code (0 = no character).
constexpr ScanChars kScanChars[0x3A] = {
    {0, 0},       {0x1B, 0x1B}, {'1', '!'},   {'2', '@'},   {'3', '#'},   {'4', '$'},
    {'5', '%'},   {'6', '^'},   {'7', '&'},   {'8', '*'},   {'9', '('},   {'0', ')'},
    {'-', '_'},   {'=', '+'},   {0x08, 0x08}, {0x09, 0},    {'q', 'Q'},   {'w', 'W'},
    {'e', 'E'},   {'r', 'R'},   {'t', 'T'},   {'y', 'Y'},   {'u', 'U'},   {'i', 'I'},
    {'o', 'O'},   {'p', 'P'},   {'[', '{'},   {']', '}'},   {0x0D, 0x0D}, {0, 0},
    {'a', 'A'},   {'s', 'S'},   {'d', 'D'},   {'f', 'F'},   {'g', 'G'},   {'h', 'H'},
    {'j', 'J'},   {'k', 'K'},   {'l', 'L'},   {';', ':'},   {'\'', '"'},  {'`', '~'},
    {0, 0},       {'\\', '|'},  {'z', 'Z'},   {'x', 'X'},   {'c', 'C'},   {'v', 'V'},
    {'b', 'B'},   {'n', 'N'},   {'m', 'M'},   {',', '<'},   {'.', '>'},   {'/', '?'},
    {0, 0},       {'*', '*'},   {0, 0},       {' ', ' '},
};

struct KeyName {
  const char* name;
  uint16_t code;
};

// Names must be in lower case here, because parse_key lowers the script's word before comparing.
// Each code is the key's word without modifiers.
constexpr KeyName kKeyNames[] = {
    {"esc", 0x011B},      {"escape", 0x011B},  {"return", 0x1C0D},   {"enter", 0x1C0D},
    {"backspace", 0x0E08}, {"tab", 0x0F09},     {"space", 0x3920},    {"up", 0x4800},
    {"down", 0x5000},     {"left", 0x4B00},    {"right", 0x4D00},    {"home", 0x4700},
    {"end", 0x4F00},      {"pageup", 0x4900},  {"pagedown", 0x5100}, {"insert", 0x5200},
    {"delete", 0x5300},   {"f1", 0x3B00},      {"f2", 0x3C00},       {"f3", 0x3D00},
    {"f4", 0x3E00},       {"f5", 0x3F00},      {"f6", 0x4000},       {"f7", 0x4100},
    {"f8", 0x4200},       {"f9", 0x4300},      {"f10", 0x4400},
};

std::string lower(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return result;
}

bool starts_with_nocase(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  return text.size() >= n && lower(text.substr(0, n)) == prefix;
}

// Applies modifiers to a key word that was given without them.
uint16_t with_modifiers(uint16_t code, int shift) {
  int scan = code >> 8;
  if (shift == 0 || scan == 0) return code;
  // Only keys with a character in the table change with modifiers: ctrl-return turns 0x1C0D into
  // 0x1C0A, while F1 (scan 0x3B) lies past the table and keeps 0x3B00.
  if (scan < 0x3A && kScanChars[scan].normal != 0) return key_code_for_scan(scan, shift);
  return code;
}

}  // namespace

uint16_t key_code_for_scan(int scan, int shift) {
  if (scan <= 0 || scan > 0xFF) return 0;
  uint16_t high = static_cast<uint16_t>(scan << 8);
  if (scan >= 0x3A) return high;
  const ScanChars& chars = kScanChars[scan];
  if (chars.normal == 0) return high;
  // Alt is tested before Ctrl and Shift, so it wins in combinations: ctrl-alt-c gives 0x2E00, not
  // 0x2E03.
  if (shift & kShiftAlt) return high;
  if (shift & kShiftCtrl) {
    unsigned char c = chars.normal;
    // Letters become 1 to 26 by their place in the alphabet: c has scan 0x2E, so Ctrl-C is 0x2E03.
    // Shift makes no difference, as the unshifted character is used.
    if (c >= 'a' && c <= 'z') return high | static_cast<uint16_t>(c - 'a' + 1);
    if (scan == 0x1C) return high | 0x0A;
    if (scan == 0x0E) return high | 0x7F;
    if (c == 0x1B) return high | 0x1B;
    return high;
  }
  bool shifted = (shift & (kShiftLeft | kShiftRight)) != 0;
  return high | (shifted ? chars.shifted : chars.normal);
}

bool key_scan_for_char(unsigned char c, int& scan, bool& shifted) {
  for (int s = 1; s < 0x3A; ++s) {
    // Skipping these keys makes characters such as tab and carriage return fail here; a script
    // reaches them by name instead.
    if (s == 0x0E || s == 0x0F || s == 0x1C || s == 0x01) continue;  // control keys
    // Scan codes are tried in ascending order, so '*' is found as Shift-8 (scan 0x09) before the
    // key at 0x37. Zero marks an empty table slot and must not match.
    if (kScanChars[s].normal == c && c != 0) {
      scan = s;
      shifted = false;
      return true;
    }
    if (kScanChars[s].shifted == c && c != 0 && s != 0x37) {
      scan = s;
      shifted = true;
      return true;
    }
  }
  return false;
}

bool parse_key(const std::string& text, uint16_t& code, int& shift, std::string& error) {
  std::string rest = text;
  shift = 0;
  // Prefixes may come in any order and number. The shift result is already changed when a later
  // step fails; code is written only on success.
  for (;;) {
    if (starts_with_nocase(rest, "shift-")) {
      shift |= kShiftLeft;
      rest = rest.substr(6);
    } else if (starts_with_nocase(rest, "ctrl-")) {
      shift |= kShiftCtrl;
      rest = rest.substr(5);
    } else if (starts_with_nocase(rest, "alt-")) {
      shift |= kShiftAlt;
      rest = rest.substr(4);
    } else {
      break;
    }
  }
  if (rest.empty()) {
    error = "no key named in '" + text + "'";
    return false;
  }
  // A lone digit is the key that types it, not a number: "5" gives 0x0635.
  if (rest.size() == 1) {
    unsigned char c = static_cast<unsigned char>(rest[0]);
    int scan = 0;
    bool shifted = false;
    if (!key_scan_for_char(c, scan, shifted)) {
      error = "no key types '" + rest + "'";
      return false;
    }
    if (shift & (kShiftCtrl | kShiftAlt)) {
      // ctrl-c and ctrl-C are the same key.
      code = key_code_for_scan(scan, shift);
    } else {
      // An upper character implies Shift, so "A" and "shift-a" both give 0x1E41 with the left
      // Shift bit set.
      if (shifted) shift |= kShiftLeft;
      code = key_code_for_scan(scan, shift);
    }
    return true;
  }
  std::string name = lower(rest);
  for (const KeyName& key : kKeyNames) {
    if (name == key.name) {
      code = with_modifiers(key.code, shift);
      if ((shift & kShiftLeft) && key.code == 0x0F09) code = 0x0F00;  // Shift-Tab
      return true;
    }
  }
  if (std::isdigit(static_cast<unsigned char>(rest[0]))) {
    char* end = nullptr;
    errno = 0;
    // Base 0 accepts 0x for hexadecimal and reads a leading 0 as octal, so "010" is 8. Modifiers
    // given before a number are reported in shift but leave the word unchanged.
    unsigned long value = std::strtoul(rest.c_str(), &end, 0);
    if (end && *end == '\0' && errno == 0 && value <= 0xFFFF) {
      code = static_cast<uint16_t>(value);
      return true;
    }
    error = "'" + rest + "' is not a key word (0 to 0xFFFF)";
    return false;
  }
  error = "unknown key '" + rest + "'";
  return false;
}

}  // namespace gemrt

// PC keyboard codes as GEM reports them: the BIOS scan code in the high
// byte and the character in the low byte, for a US layout.
#pragma once
#include <cstdint>
#include <string>

namespace gemrt {

// Shift-state bits as GEM reports them.
constexpr int kShiftRight = 1;
constexpr int kShiftLeft = 2;
constexpr int kShiftCtrl = 4;
constexpr int kShiftAlt = 8;

// The key word for a PC scan code with the given shift state: Shift gives
// the upper character, Ctrl a control character (letters 1..26), Alt the
// scan code alone. Keys without a character (cursor, function keys) give
// the scan code and character 0.
uint16_t key_code_for_scan(int scan, int shift);

// The scan code of the key that types an ASCII character, and whether it
// needs Shift; false when no key of the US layout types it.
bool key_scan_for_char(unsigned char c, int& scan, bool& shifted);

// A key as a script names it: a name (Esc, Return, Enter, Backspace, Tab,
// Space, Up, Down, Left, Right, Home, End, PageUp, PageDown, Insert, Delete,
// F1..F10), one printable character, or a word as a number (0x011B or
// decimal), each optionally after modifiers "shift-", "ctrl-", "alt-" (any
// case). False with a message when it names no key.
bool parse_key(const std::string& text, uint16_t& code, int& shift, std::string& error);

}  // namespace gemrt

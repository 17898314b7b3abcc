// The texts of pagefix's alerts, in GEM's alert string form
// "[icon][line|line][button]".
#pragma once
#include <cstddef>

namespace pagefix {

enum class Alert {
  Cleaned,         // the page size was written
  NameTooLong,     // the full name does not fit the 128-byte path buffer
  ReadFailed,      // DOS refused to read the header's byte order; nothing written
  SeekFailed,      // DOS refused to move to the page size; nothing written
  WriteFailed,     // DOS reported the write as failed
  ShortWrite,      // fewer than 4 bytes, but some, were written
  NothingWritten,  // the write wrote no byte (a full disk)
  CloseFailed,     // the file was written but could not be closed (the last one)
  NotAFile,        // a device or a named pipe: refused before any read
};

// Room for the longest alert with the longest name it can show.
constexpr size_t kAlertTextSize = 256;

// Writes the alert about the file `name` into `out` (`size` bytes), with
// `number` (a DOS error code, or the bytes written) where the alert gives
// one. The name is shortened with "..." in its middle so that its line
// keeps within GEM's 40 characters, and its "|" and "]" are doubled so that
// they show as themselves instead of ending a line or the text. False, with
// `out` empty, when `size` is too small for the text.
bool build_alert_text(char* out, size_t size, Alert alert, const char* name, int number);

}  // namespace pagefix

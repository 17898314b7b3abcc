/*
 * Hands fixed one-button strings to form_alert, so the returned choice is ignored; copy_path
 * raises the path alert itself, and its callers only have to act on false.
 */
#include "apps/gravolin/path_alerts.h"

#include <cstring>

#include "aes.h"
#include "apps/gravolin/output_files.h"

bool copy_path(char* buffer, int size, const char* text) {
  // The scan stops at `size`: with 128, a text of 127 characters passes and one of 128 is refused.
  const size_t length = strnlen(text, static_cast<size_t>(size));
  if (length >= static_cast<size_t>(size)) {
    alert_path_too_long();
    return false;
  }
  std::memcpy(buffer, text, length + 1);
  return true;
}

void alert_path_too_long() {
  // Stops the build when the limit changes, because the 127 below is typed by hand.
  static_assert(kPathSize == 128, "the alert names the limit");
  form_alert(1, "[3][This path is too long for the|translator: a path may have|at most 127 characters.][Cancel]");
}

void alert_folder_not_shown() {
  form_alert(1, "[1][The item selector cannot start in|this folder: its path is longer than|the 127 characters of a GEM path, or|not a DOS path. It starts at the|drive's root.][  OK  ]");
}

void alert_output_is_input() {
  form_alert(1, "[3][The output file would replace|the metafile itself. Rename|the metafile or pick another|kind of output.][Cancel]");
}

void alert_output_incomplete() {
  form_alert(1, "[1][The output file is incomplete:|some of its text could not be|written.][  OK  ]");
}

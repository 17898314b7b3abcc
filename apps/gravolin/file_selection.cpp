#include "apps/gravolin/file_selection.h"

#include <cstdio>
#include <cstring>

#include "aes.h"
#include "startup.h"
#include "apps/gravolin/dialog.h"
#include "apps/gravolin/gravolin.h"
#include "apps/gravolin/path_alerts.h"
#include "dos/dos.h"
#include "dos/full_name.h"
#include "gen/procedure_name.h"

namespace {

// The selector's file field: "NAME.EXT" and its NUL.
constexpr int kSelectorFileSize = 13;

constexpr char kPattern[] = "*.GEM";

// The selector's start: the current folder of the current drive, the
// pattern *.GEM. A folder whose line cannot be formed is said so, and the
// drive's root is listed: never another folder unasked.
void selector_start_path() {
  if (dos_current_folder_name(app.input_path, sizeof app.input_path, kPattern)) return;
  alert_folder_not_shown();
  std::snprintf(app.input_path, sizeof app.input_path, "%c:\\%s",
                static_cast<char>('A' + DosCurrentDrive()), kPattern);
}

}  // namespace

const char* name_part(const char* path) {
  const char* name = path;
  for (const char* p = path; *p; ++p) {
    if (*p == '\\' || *p == ':') name = p + 1;
  }
  return name;
}

void show_file_name() {
  OBJECT* tree = app.dialog_tree;
  const int room = text_capacity(tree, FILENAME);
  const int length = static_cast<int>(std::strlen(app.file_name));
  if (length <= room || room < 4) {
    set_text(tree, FILENAME, app.file_name);
    return;
  }
  // The start of the name and "...": the whole name is still the file's.
  char shown[kPathSize];
  std::snprintf(shown, sizeof shown, "%.*s...", room - 3, app.file_name);
  set_text(tree, FILENAME, shown);
}

int select_file(bool with_selector) {
  if (with_selector) {
    selector_start_path();
    char file[kSelectorFileSize] = "";
    WORD button = 0;
    fsel_input(app.input_path, file, &button);
    std::memcpy(app.file_name, file, sizeof file);
    if (button == 0) return 0;
    if (!dos_full_name(app.input_path, sizeof app.input_path, app.file_name)) {
      // Taken as a cancelled selection: the selector's folder and pattern stay.
      alert_path_too_long();
      return 0;
    }
  }
  rsrc_gaddr(R_TREE, OPTIONS, &app.dialog_tree);
  show_file_name();
  // The window names the metafile the dialog now holds.
  char title[kPathSize + 16];
  std::snprintf(title, sizeof title, "GRAVOLIN - %s", app.file_name);
  gem_set_title(title);
  suggest_procedure_name(app.file_name, app.procedure_name, sizeof app.procedure_name);
  set_text(app.dialog_tree, PROCEDURE_NAME, app.procedure_name);
  return 1;
}

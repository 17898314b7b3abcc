// pagefix: the user picks a metafile in the item selector, and its header
// gets the fixed page size 4001 x 2770. One question, at most one file.
#include <cstring>

#include "aes.h"
#include "apps/pagefix/pagefix_alerts.h"
#include "apps/pagefix/pagefix_patch.h"
#include "dos/full_name.h"
#include "startup.h"

namespace {

constexpr char kStartPath[] = "C:\\KRELOD\\*.GEM";

// The selector's directory line, afterwards the full name of the file.
char g_path[128];
// The selector's file name.
char g_name[128];
// The alert text, in a buffer of its own: the failure alerts with a name of
// the name buffer's length would not fit the path buffer.
char g_alert[pagefix::kAlertTextSize];

void show(pagefix::Alert alert, int number = 0) {
  // Every alert fits for any name of the name buffer (the fuzz target checks).
  if (pagefix::build_alert_text(g_alert, sizeof g_alert, alert, g_name, number))
    form_alert(1, g_alert);
}

void report(const pagefix::PatchResult& result) {
  using pagefix::Alert;
  using pagefix::PatchResult;
  switch (result.failed) {
    case PatchResult::None:
      show(Alert::Cleaned);
      break;
    case PatchResult::Open:
      form_error(result.code);  // the file was not touched
      break;
    case PatchResult::NotAFile:
      show(Alert::NotAFile);
      break;
    case PatchResult::Read:
      show(Alert::ReadFailed, result.code);
      break;
    case PatchResult::Seek:
      show(Alert::SeekFailed, result.code);
      break;
    case PatchResult::Write:
      show(Alert::WriteFailed, result.code);
      break;
    case PatchResult::ShortWrite:
      if (result.written == 0) show(Alert::NothingWritten);
      else show(Alert::ShortWrite, result.written);
      break;
    case PatchResult::Close:
      show(Alert::CloseFailed, result.code);
      break;
  }
}

}  // namespace

extern "C" WORD gem_main(void) {
  if (appl_init() < 0) return 0;

  std::strcpy(g_path, kStartPath);
  g_name[0] = '\0';
  WORD button = 0;
  fsel_input(g_path, g_name, &button);
  bool fits = dos_full_name(g_path, sizeof g_path, g_name);

  if (button != 0) {
    if (!fits) show(pagefix::Alert::NameTooLong);
    else report(pagefix::patch_page_size(g_path));
  }
  appl_exit();
  return 0;
}

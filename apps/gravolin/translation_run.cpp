#include "apps/gravolin/translation_run.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "aes.h"
#include "apps/gravolin/busy_mouse.h"
#include "apps/gravolin/dialog.h"
#include "apps/gravolin/gravolin.h"
#include "apps/gravolin/options_dialog.h"
#include "apps/gravolin/output_files.h"
#include "apps/gravolin/path_alerts.h"
#include "dos/dos.h"
#include "gen/translate_metafile.h"

namespace {

constexpr int kBlockBytes = 4096;
constexpr WORD kKeyEsc = 0x011B;
constexpr WORD kKeyCtrlC = 0x2E03;

TranslationState state;
Emitter emitter;
TranslationEnd end = TranslationEnd::Finished;
// The status object is drawn again only when what it shows changed (its
// text, or the screen under an alert): the same text drawn again gives the
// same pixels, and a picture of many records of one call would otherwise
// spend most of its time drawing them.
bool status_changed = false;
constexpr int kStatusBytes = 64;  // more than the status object holds
int alerts_at_last_draw = 0;

// The reader's operations: a read or seek the user gave up on is a failure
// (the reader then ends the records there), not the end of the data.
int32_t read_block(WORD handle, int32_t count, void* address) {
  const int32_t got = transfer_with_retry(handle, false, address, count);
  return dos_regs.error ? -1 : got;
}

int32_t seek_block(WORD handle, WORD method, int32_t offset) {
  if (!seek_with_retry(handle, offset, method)) return -1;
  return static_cast<int32_t>((static_cast<uint32_t>(dos_regs.dx) << 16) | dos_regs.ax);
}

// Every piece of text is one DOS write.
void write_piece(void*, const char* text, int length) {
  transfer_with_retry(app.output_handle, true, const_cast<char*>(text), length);
}

void show_status(void*, const char* text) {
  char shown[kStatusBytes];
  get_text(app.dialog_tree, STATUS, shown, sizeof shown);
  set_text(app.dialog_tree, STATUS, text);
  char now[kStatusBytes];
  get_text(app.dialog_tree, STATUS, now, sizeof now);
  if (std::strcmp(shown, now) != 0) status_changed = true;
}

void fetch_procedure_name(void*, char* buffer, int size) {
  get_text(app.dialog_tree, PROCEDURE_NAME, buffer, size);
}

// Whether two DOS paths name the same host file.
bool same_file(const char* a, const char* b) {
  struct stat sa, sb;
  const std::string ha = dos_path_to_host(a), hb = dos_path_to_host(b);
  if (ha.empty() || hb.empty()) return false;
  if (::stat(ha.c_str(), &sa) != 0 || ::stat(hb.c_str(), &sb) != 0) return false;
  return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

// The user's stop request, polled once per record: the left button alone
// on the quit object stops; anywhere else the translation waits for a key,
// and Esc or Ctrl-C stops it. Every click seen here is used up, so that the
// dialog coming back does not take it for one made on it then.
bool stop_requested() {
  WORD x, y, buttons, keys;
  graf_mkstate(&x, &y, &buttons, &keys);
  if (buttons == 0) return false;
  WORD mx, my, button, state;
  if (buttons != 1) {
    // Another button asks nothing of the translation.
    evnt_button(1, buttons, buttons, &mx, &my, &button, &state);
    return false;
  }
  if (objc_find(app.dialog_tree, ROOT, MAX_DEPTH, x, y) == QUIT) {
    evnt_button(1, 1, 1, &mx, &my, &button, &state);
    evnt_button(1, 1, 0, &mx, &my, &button, &state);
    return true;
  }
  // The wait takes the click with the events before the key.
  const WORD key = evnt_keybd();
  return key == kKeyCtrlC || key == kKeyEsc;
}

// Clicks made after the last record's poll (or behind the one that stopped
// the translation) were made on the busy dialog: they are used up before
// an alert or the dialog can take them. A button still held is waited for.
void take_clicks_made_during_work() {
  WORD x, y, buttons, keys, mx, my, button, state;
  for (graf_mkstate(&x, &y, &buttons, &keys); buttons != 0; graf_mkstate(&x, &y, &buttons, &keys)) {
    evnt_button(1, buttons, buttons, &mx, &my, &button, &state);
    evnt_button(1, 3, 0, &mx, &my, &button, &state);
  }
}

}  // namespace

bool prepare_run() {
  if (!options_dialog()) return false;
  app.input_handle = open_input_with_retry(app.input_path);
  if (app.input_handle == 0) return false;

  if (!output_path_for(app.input_path, app.options.output_kind, app.output_path)) {
    alert_path_too_long();
    close_with_retry(app.input_handle, false);
    return false;
  }
  if (std::strcmp(app.output_path, app.input_path) == 0 || same_file(app.output_path, app.input_path)) {
    alert_output_is_input();
    close_with_retry(app.input_handle, false);
    return false;
  }
  DosFileDelete(app.output_path);
  const bool old_file_left = dos_regs.error && dos_regs.ax != kDosFileNotFound;
  app.output_handle = open_with_retry(app.output_path, 1, true);
  if (app.output_handle == 0) {
    close_with_retry(app.input_handle, false);
    return false;
  }

  reset_writes_given_up();
  show_busy();
  // When the old file could not be deleted, the open for writing may have
  // found it: a write of no bytes cuts it, so that none of its old text
  // stays behind a shorter translation.
  if (old_file_left) transfer_with_retry(app.output_handle, true, const_cast<char*>(""), 0);
  emitter = Emitter{};
  emitter.options = app.options;
  emitter.host.write = write_piece;
  emitter.host.show_status = show_status;
  emitter.host.fetch_procedure_name = fetch_procedure_name;
  return true;
}

void translate_run() {
  const MetafileInput input{app.input_handle, read_block, seek_block, kBlockBytes};
  // Between records: the status text shows the call just written, and
  // the user may ask to stop.
  status_changed = true;
  const auto between_records = [](const RecordReader&, long) {
    if (status_changed || alerts_shown() != alerts_at_last_draw) {
      change_object(kRedrawNow, app.dialog_tree, STATUS, 0, false);
      status_changed = false;
      alerts_at_last_draw = alerts_shown();
    }
    return !stop_requested();
  };
  end = translate_metafile(emitter, input, state, between_records);
}

void finish_run() {
  close_with_retry(app.input_handle, false);
  // A stopped translation keeps what it wrote, with the procedure's end.
  if (end == TranslationEnd::Stopped && app.options.statement_form != kStatementsBare) {
    emit_epilogue(emitter);
  }
  close_with_retry(app.output_handle, true);
  take_clicks_made_during_work();
  show_arrow();
  if (writes_given_up() > 0 || end == TranslationEnd::ReadFailed) alert_output_incomplete();
  run_dialog(kDialogFinish, app.dialog_tree, 0);
  OBJECT* tree = app.dialog_tree;
  tree[STATUS].ob_flags = static_cast<UWORD>(tree[STATUS].ob_flags | HIDETREE);
  set_text(tree, STATUS, "");
  set_state(tree, TRANSLATE, SELECTED, false);
}

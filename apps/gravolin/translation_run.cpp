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
#include "format/metafile/record_reader.h"
#include "gen/emitter.h"
#include "gen/frame.h"
#include "gen/translate.h"

namespace {

constexpr int kBlockBytes = 4096;
constexpr WORD kKeyEsc = 0x011B;
constexpr WORD kKeyCtrlC = 0x2E03;

MetaRecord record;
RecordReader reader;
Emitter emitter;

int32_t read_block(WORD handle, int32_t count, void* address) {
  return transfer_with_retry(handle, false, address, count);
}

int32_t seek_block(WORD handle, WORD method, int32_t offset) {
  return seek_with_retry(handle, offset, method);
}

// Every piece of text is one DOS write.
void write_piece(void*, const char* text, int length) {
  transfer_with_retry(app.output_handle, true, const_cast<char*>(text), length);
}

void show_status(void*, const char* text) { set_text(app.dialog_tree, STATUS, text); }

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
// and Esc or Ctrl-C stops it.
bool stop_requested() {
  WORD x, y, buttons, keys;
  graf_mkstate(&x, &y, &buttons, &keys);
  if (buttons != 1) return false;
  if (objc_find(app.dialog_tree, ROOT, MAX_DEPTH, x, y) == QUIT) {
    // The click is used up here, so that the dialog coming back does not
    // take it for a quit.
    WORD mx, my, button, state;
    evnt_button(1, 1, 1, &mx, &my, &button, &state);
    evnt_button(1, 1, 0, &mx, &my, &button, &state);
    return true;
  }
  const WORD key = evnt_keybd();
  return key == kKeyCtrlC || key == kKeyEsc;
}

}  // namespace

bool prepare_run() {
  if (!options_dialog()) return false;
  app.input_handle = open_with_retry(app.input_path, 0, true);
  if (app.input_handle == 0) return false;

  reader.init(kBlockBytes, read_block, seek_block);
  reader.input_handle = app.input_handle;
  reader.input_ready = true;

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
  app.output_handle = open_with_retry(app.output_path, 1, true);
  if (app.output_handle == 0) {
    close_with_retry(app.input_handle, false);
    return false;
  }

  reset_writes_given_up();
  show_busy();
  emitter = Emitter{};
  emitter.options = app.options;
  emitter.host.write = write_piece;
  emitter.host.show_status = show_status;
  emitter.host.fetch_procedure_name = fetch_procedure_name;
  emitter.record = &record;
  emit_header_section(emitter, reader);
  return true;
}

void translate_run() {
  reader.start_records(record);
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) != 0) {
    change_object(kRedrawNow, app.dialog_tree, STATUS, 0, false);
    if (stop_requested()) break;
    translate_record(emitter, record,
                     RecordArrays{reader.points_passed_over, reader.integers_passed_over});
  }
}

void finish_run() {
  close_with_retry(app.input_handle, false);
  if (app.options.statement_form != kStatementsBare) emit_epilogue(emitter);
  close_with_retry(app.output_handle, true);
  show_arrow();
  if (writes_given_up() > 0) alert_output_incomplete();
  run_dialog(kDialogFinish, app.dialog_tree, 0);
  OBJECT* tree = app.dialog_tree;
  tree[STATUS].ob_flags = static_cast<UWORD>(tree[STATUS].ob_flags | HIDETREE);
  set_text(tree, STATUS, "");
  set_state(tree, TRANSLATE, SELECTED, false);
}

// The frame of the translator: from the GEM start-up to the end, with
// translations one after another in between.
#include <cstring>

#include "aes.h"
#include "apps/gravolin/file_selection.h"
#include "apps/gravolin/gravolin.h"
#include "apps/gravolin/startup_files.h"
#include "apps/gravolin/translation_run.h"
#include "vdi.h"

Gravolin app;

namespace {

constexpr char kResourceName[] = "GRAVOLIN.RSC";
constexpr WORD kFileNotFound = 2;

// Without its resource file the program has no dialog to say anything in:
// it shows the file's name in a box of its own and GEM's alert for a file
// that cannot be found. The box stays on the screen.
void show_missing_resource() {
  static char name[] = "GRAVOLIN.RSC";
  static_assert(sizeof name == sizeof kResourceName, "the box shows the resource's name");
  WORD work_out[57] = {};
  vq_extnd(app.physical_handle, 0, work_out);
  OBJECT box{};
  box.ob_next = NIL;
  box.ob_head = NIL;
  box.ob_tail = NIL;
  box.ob_type = G_BUTTON;
  box.ob_flags = LASTOB;
  box.ob_state = NORMAL;
  box.ob_spec = name;
  box.ob_width = static_cast<WORD>((std::strlen(name) + 6) * app.char_w);
  box.ob_height = static_cast<WORD>(2 * app.char_h);
  box.ob_x = static_cast<WORD>((work_out[0] - box.ob_width) / 2);
  box.ob_y = static_cast<WORD>(work_out[1] / 4 - app.char_h);
  objc_draw(&box, ROOT, MAX_DEPTH, box.ob_x, box.ob_y, box.ob_width, box.ob_height);
  form_error(kFileNotFound);
}

WORD app_start() {
  app.application_id = appl_init();
  if (app.application_id == -1) return kExitNoAes;
  WORD box_w, box_h;
  app.physical_handle = graf_handle(&app.char_w, &app.char_h, &box_w, &box_h);
  if (!read_startup()) {
    show_missing_resource();
    return kExitNoResource;
  }
  graf_mouse(ARROW, nullptr);
  WORD work_in[11] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2};
  WORD work_out[57] = {};
  app.workstation = app.physical_handle;
  v_opnvwk(work_in, &app.workstation, work_out);
  vq_extnd(app.workstation, 1, work_out);
  return app.application_id;
}

WORD choose_first_file() {
  const WORD started = app_start();
  graf_mouse(ARROW, nullptr);
  if (started < 0) return started;
  if (app.start_name[0] != '\0') {
    std::memcpy(app.input_path, app.start_name, sizeof app.input_path);
    std::strcpy(app.file_name, name_part(app.input_path));
    return static_cast<WORD>(select_file(false));
  }
  return static_cast<WORD>(select_file(true));
}

void app_end(WORD exit_code) {
  if (exit_code == kExitNoAes) return;
  if (exit_code != kExitNoResource) {
    v_clsvwk(app.workstation);
    rsrc_free();
  }
  appl_exit();
}

}  // namespace

WORD main_sequence() {
  WORD exit_code = choose_first_file();
  if (exit_code > 0) {
    exit_code = kExitDone;
    while (prepare_run()) {
      translate_run();
      finish_run();
    }
  }
  app_end(exit_code);
  return exit_code;
}

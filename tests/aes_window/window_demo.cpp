// A small GEM program for the windowed tests: a translator-like options
// dialog (form_do twice), two alerts, the item selector (three times) and
// a few keys, one after the other. It prints where the dialog's objects are and what the user chose,
// one line each, so that a test can drive it with real input and check it.
//
//   window_demo RESOURCE.RSC "C:\FOLDER\*.*"
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "aes.h"
#include "startup.h"

namespace {

void say(const char* format, ...) __attribute__((format(printf, 1, 2)));
void say(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::vprintf(format, args);
  va_end(args);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

int object_count(const OBJECT* tree) {
  int n = 0;
  while (n < 1000 && !(tree[n++].ob_flags & LASTOB)) {
  }
  return n;
}

// "selected 5 9 15": the objects that are SELECTED after the form.
void say_selected(const OBJECT* tree) {
  char line[400] = "selected";
  for (int i = 0; i < object_count(tree); ++i) {
    if (tree[i].ob_state & SELECTED) {
      size_t used = std::strlen(line);
      std::snprintf(line + used, sizeof line - used, " %d", i);
    }
  }
  say("%s", line);
}

void run_dialog(OBJECT* tree, int field) {
  WORD x, y, w, h;
  form_center(tree, &x, &y, &w, &h);
  form_dial(FMD_START, 0, 0, 0, 0, x, y, w, h);
  objc_draw(tree, ROOT, MAX_DEPTH, x, y, w, h);
  for (int i = 0; i < object_count(tree); ++i) {
    WORD ox, oy;
    objc_offset(tree, WORD(i), &ox, &oy);
    say("object %d %d %d %d %d", i, ox, oy, tree[i].ob_width, tree[i].ob_height);
  }
  say("form_do ready");
  WORD exit = form_do(tree, WORD(field));
  say("form_do %d", UWORD(exit));
  say("field \"%s\"", tree[field].ob_spec ? ((TEDINFO*)tree[field].ob_spec)->te_ptext : "");
  say_selected(tree);
  tree[exit & 0x7FFF].ob_state &= UWORD(~SELECTED);
  form_dial(FMD_FINISH, 0, 0, 0, 0, x, y, w, h);
}

}  // namespace

extern "C" WORD gem_main(void) {
  if (gem_argc() < 3) {
    std::fprintf(stderr, "usage: window_demo RESOURCE.RSC \"C:\\FOLDER\\*.*\"\n");
    return 1;
  }
  appl_init();
  graf_mouse(ARROW, nullptr);
  if (!rsrc_load(gem_argv()[1])) {
    say("rsrc_load failed");
    appl_exit();
    return 1;
  }
  OBJECT* tree = nullptr;
  rsrc_gaddr(R_TREE, 0, &tree);
  const int field = 16;  // the procedure name
  run_dialog(tree, field);
  run_dialog(tree, field);

  say("alert ready");
  say("alert %d", form_alert(1, "[2][Keep these settings?|Or start again.][Keep|Discard|Cancel]"));
  say("alert ready");
  say("alert %d", form_alert(3, "[1][Return takes the default.][One|Two|Three]"));

  // The item selector three times, each from the folder given.
  for (int round = 0; round < 3; ++round) {
    char path[128], file[13] = "";
    std::snprintf(path, sizeof path, "%s", gem_argv()[2]);
    WORD button = -1;
    say("fsel ready");
    WORD result = fsel_input(path, file, &button);
    say("fsel %d button %d path \"%s\" file \"%s\"", result, button, path, file);
  }
  // Keys as evnt_keybd gives them, until Esc.
  say("keys ready");
  for (UWORD key = 0; key != 0x011B;) {
    key = UWORD(evnt_keybd());
    say("key %04X", key);
  }
  rsrc_free();
  appl_exit();
  return 0;
}

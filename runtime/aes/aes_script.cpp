// The AES's commands of the input script: they act on what is on screen
// when the script reaches them.
//
//   object N [double]   click the centre of object N of the form on screen
//   object N press      the button goes down there (and stays down)
//   object N release    the button comes up there
//   alert N             press button N (1..3) of the alert on screen
//   fsel PATH           pick PATH in the file selector and press OK
//   fsel cancel         press Cancel in the file selector
#include <cstdlib>

#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/fsel.h"
#include "runtime/runtime.h"
#include "runtime/screen/input.h"
#include "runtime/screen/script.h"

namespace gemrt::aes {

namespace {

bool parse_index(const std::string& word, int low, int high, int& value) {
  if (word.empty() || word.size() > 6) return false;
  int v = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  if (v < low || v > high) return false;
  value = v;
  return true;
}

int tree_size(const OBJECT* tree) {
  int n = 0;
  while (n < 4096)
    if (tree[n++].ob_flags & LASTOB) break;
  return n;
}

void click_at(int x, int y, bool twice) {
  // As between the events of separate script lines, time passes first, so
  // that clicks of separate lines never make a double click.
  if (runtime_headless()) input_sleep(kScriptLineGapMs);
  InputEvent e;
  e.kind = InputEvent::MouseMove;
  e.x = x;
  e.y = y;
  e.buttons = 0;
  input_push(e);
  for (int i = 0; i < (twice ? 2 : 1); ++i) {
    e.kind = InputEvent::ButtonDown;
    e.buttons = 1;
    input_push(e);
    e.kind = InputEvent::ButtonUp;
    e.buttons = 0;
    input_push(e);
  }
}

}  // namespace

void script_click(int x, int y) { click_at(x, y, false); }

namespace {

// A click at an object's centre reaches it only when that is on the screen:
// a click at the clamped edge would miss it without a word.
bool centre_on_screen(OBJECT* tree, int object, std::string& error) {
  const GRECT r = object_rect(tree, object);
  const int x = r.g_x + r.g_w / 2, y = r.g_y + r.g_h / 2;
  const Metrics& m = metrics();
  if (x >= 0 && y >= 0 && x < m.screen_w && y < m.screen_h) return true;
  error = "object " + std::to_string(object) + " has its centre at " + std::to_string(x) + "," +
          std::to_string(y) + ", outside the " + std::to_string(m.screen_w) + "x" +
          std::to_string(m.screen_h) + " screen: a click there cannot reach it";
  return false;
}

bool click_object(OBJECT* tree, int object, bool twice, std::string& error) {
  if (!centre_on_screen(tree, object, error)) return false;
  GRECT r = object_rect(tree, object);
  click_at(r.g_x + r.g_w / 2, r.g_y + r.g_h / 2, twice);
  return true;
}

// The button alone, held or let go at the centre of an object.
bool hold_object(OBJECT* tree, int object, bool down, std::string& error) {
  if (!centre_on_screen(tree, object, error)) return false;
  GRECT r = object_rect(tree, object);
  if (runtime_headless()) input_sleep(kScriptLineGapMs);
  InputEvent e;
  e.kind = InputEvent::MouseMove;
  e.x = r.g_x + r.g_w / 2;
  e.y = r.g_y + r.g_h / 2;
  e.buttons = down ? 0 : 1;
  input_push(e);
  e.kind = down ? InputEvent::ButtonDown : InputEvent::ButtonUp;
  e.buttons = down ? 1 : 0;
  input_push(e);
  return true;
}

bool object_command(const std::vector<std::string>& words, std::string& error) {
  // The form form_do runs, or else the dialog a working program shows.
  OBJECT* tree = current_form() ? current_form() : dialog_on_screen();
  if (!tree) {
    error = "no form on screen";
    return false;
  }
  int n = tree_size(tree), object = 0;
  const std::string how = words.size() == 3 ? words[2] : "";
  if (words.size() < 2 || words.size() > 3 ||
      (words.size() == 3 && how != "double" && how != "press" && how != "release") ||
      !parse_index(words[1], 0, n - 1, object)) {
    error = "needs an object number from 0 to " + std::to_string(n - 1) +
            " (and maybe 'double', 'press' or 'release')";
    return false;
  }
  if (how == "press" || how == "release") return hold_object(tree, object, how == "press", error);
  return click_object(tree, object, how == "double", error);
}

bool alert_command(const std::vector<std::string>& words, std::string& error) {
  if (!current_form() || current_form_kind() != FormKind::Alert) {
    error = "no alert on screen";
    return false;
  }
  int number = 0;
  if (words.size() != 2 || !parse_index(words[1], 1, 3, number) ||
      alert_button_object(number) < 0) {
    error = "needs the number of one of the alert's buttons";
    return false;
  }
  return click_object(current_form(), alert_button_object(number), false, error);
}

bool fsel_command(const std::vector<std::string>& words, std::string& error) {
  if (words.size() != 2) {
    error = "needs a path or 'cancel'";
    return false;
  }
  if (words[1] == "cancel") return fsel_script_cancel(error);
  return fsel_script_pick(words[1], error);
}

}  // namespace

void register_script_commands() {
  static bool done = false;
  if (done) return;
  done = true;
  input_register_script_command("object", object_command);
  input_register_script_command("alert", alert_command);
  input_register_script_command("fsel", fsel_command);
}

}  // namespace gemrt::aes

namespace {
// Registered as soon as the AES is part of the program, so that a script
// may name these commands before the first form appears.
const bool g_registered = (gemrt::aes::register_script_commands(), true);
}  // namespace

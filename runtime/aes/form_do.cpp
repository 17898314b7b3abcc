// form_do: the user's interaction with a form on screen. Keys edit the
// active text field or move between fields; Return chooses the default
// object; the mouse selects, toggles, picks radio buttons and leaves the form
// through exit and touch-exit objects.
#include <vector>

#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/objc.h"
#include "runtime/aes/trace.h"
#include "runtime/runtime.h"
#include "runtime/screen/input.h"

namespace gemrt::aes {

namespace {

constexpr uint16_t kReturn = 0x1C0D, kEnter = 0x720D, kTab = 0x0F09, kBackTab = 0x0F00,
                   kUp = 0x4800, kDown = 0x5000;
constexpr int kMaxObjects = 4096;  // no form has more; ends walks of broken trees

struct FormRun {
  OBJECT* tree = nullptr;
  FormKind kind = FormKind::Dialog;
  int edit = -1;  // active field
  int idx = 0;    // its cursor
  int wanted_edit = -1;
};

std::vector<FormRun*> g_runs;  // nested forms, innermost last
OBJECT* g_dialog_shown = nullptr;
FormKind g_next_kind = FormKind::Dialog;
std::vector<int> g_alert_buttons;
int g_press_x = 0, g_press_y = 0;

bool hidden(const OBJECT* tree, int object) {
  for (int i = object, steps = 0; i != NIL && steps < kMaxWalkDepth; ++steps) {
    if (tree[i].ob_flags & HIDETREE) return true;
    i = object_parent(tree, i);
  }
  return false;
}

int object_count(const OBJECT* tree) {
  int n = 0;
  while (n < kMaxObjects) {
    if (tree[n++].ob_flags & LASTOB) break;
  }
  return n;
}

bool usable(const OBJECT* tree, int i) {
  return !(tree[i].ob_state & DISABLED) && !hidden(tree, i);
}

bool editable(const OBJECT* tree, int i) {
  int type = tree[i].ob_type & 0xFF;
  return (tree[i].ob_flags & EDITABLE) && (type == G_FTEXT || type == G_FBOXTEXT) &&
         object_tedinfo(&tree[i]) && object_tedinfo(&tree[i])->te_ptext && usable(tree, i);
}

// The next (step 1) or previous (step -1) editable field from `from`; stays
// on `from` when there is none.
int next_field(const OBJECT* tree, int from, int step) {
  int n = object_count(tree);
  for (int i = from + step; i >= 0 && i < n; i += step)
    if (editable(tree, i)) return i;
  return from;
}

int default_object(const OBJECT* tree) {
  int n = object_count(tree);
  for (int i = 0; i < n; ++i)
    if ((tree[i].ob_flags & DEFAULT) && usable(tree, i)) return i;
  return -1;
}

bool inside(const OBJECT* tree, int object, int x, int y) {
  GRECT r = object_rect(tree, object);
  return x >= r.g_x && y >= r.g_y && x < r.g_x + r.g_w && y < r.g_y + r.g_h;
}

void set_selected(OBJECT* tree, int object, bool on) {
  UWORD state = tree[object].ob_state;
  UWORD wanted = on ? UWORD(state | SELECTED) : UWORD(state & ~SELECTED);
  if (wanted == state) return;
  const Metrics& m = metrics();
  objc_change(tree, WORD(object), 0, 0, 0, WORD(m.screen_w), WORD(m.screen_h), WORD(wanted), 1);
}

// Events seen while waiting and not used: given back to the queue in order.
void give_back(std::vector<InputEvent>& seen) {
  for (size_t i = seen.size(); i-- > 0;) input_unget(seen[i]);
  seen.clear();
}

// After a press on `object`: whether a second press on it follows within
// the double-click time. The second press is used up; everything else stays
// in the queue.
bool second_click(const OBJECT* tree, int object) {
  uint64_t deadline = input_clock_ms() + kDoubleClickMs;
  std::vector<InputEvent> seen;
  bool released = false;
  for (;;) {
    uint64_t now = input_clock_ms();
    InputEvent e;
    if (now >= deadline || !input_wait_timeout(e, int(deadline - now))) break;
    if (input_clock_ms() > deadline) {
      seen.push_back(e);
      break;
    }
    if (e.kind == InputEvent::ButtonDown && released && (e.buttons & 1) &&
        inside(tree, object, e.x, e.y)) {
      // The first release was part of the double click: drop it.
      std::vector<InputEvent> keep;
      for (const auto& s : seen)
        if (s.kind != InputEvent::ButtonUp) keep.push_back(s);
      give_back(keep);
      return true;
    }
    seen.push_back(e);
    if (e.kind == InputEvent::ButtonUp) released = true;
    else if (e.kind != InputEvent::MouseMove) break;
  }
  give_back(seen);
  return false;
}

// Follows the mouse until the left button is released. Keys typed meanwhile
// stay in the queue. Gives whether the release was over the object; while
// `track` is set the object shows selected exactly while the pointer is
// over it (its state toggled from `original`).
bool watch_release(OBJECT* tree, int object, bool track, UWORD original) {
  std::vector<InputEvent> keys;
  bool over = true;
  if (!(input_mouse().buttons & 1)) {
    give_back(keys);
    return inside(tree, object, input_mouse().x, input_mouse().y);
  }
  // The press is over the object: it shows pressed at once, before the
  // mouse moves or the button comes up.
  if (track) set_selected(tree, object, !(original & SELECTED));
  for (;;) {
    InputEvent e = input_wait();
    if (e.kind == InputEvent::Key) {
      keys.push_back(e);
      continue;
    }
    if (e.kind == InputEvent::Timer) continue;
    over = inside(tree, object, e.x, e.y);
    if (track) set_selected(tree, object, over ? !(original & SELECTED) : (original & SELECTED));
    if (e.kind == InputEvent::ButtonUp && !(e.buttons & 1)) break;
  }
  give_back(keys);
  return over;
}

// A press on `object`. Gives the form's result when the press ends it, else -1.
int press(OBJECT* tree, int object) {
  OBJECT& o = tree[object];
  UWORD flags = o.ob_flags, state = o.ob_state;
  if (state & DISABLED) return -1;
  bool touch = flags & TOUCHEXIT;
  bool twice = touch && second_click(tree, object);
  if (flags & SELECTABLE) {
    if (flags & RBUTTON) {
      int parent = object_parent(tree, object);
      if (parent != NIL) {
        int steps = 0;
        for (int i = tree[parent].ob_head; i != parent && i != NIL && steps < kMaxObjects;
             i = tree[i].ob_next, ++steps)
          if (i != object && (tree[i].ob_flags & RBUTTON)) set_selected(tree, i, false);
      }
      set_selected(tree, object, true);
      if (!touch) watch_release(tree, object, false, state);
    } else if (touch) {
      set_selected(tree, object, !(state & SELECTED));
    } else {
      watch_release(tree, object, true, state);
    }
  } else if ((flags & EXIT) && !touch) {
    // An exit object that cannot be selected ends the form when released over it.
    if (watch_release(tree, object, false, state)) return object;
    return -1;
  }
  if (touch) return object | (twice ? 0x8000 : 0);
  if ((flags & EXIT) && (tree[object].ob_state & SELECTED)) return object;
  return -1;
}

void start_edit(FormRun& run, int object) {
  if (run.edit == object) return;
  if (run.edit > 0) {
    WORD idx = WORD(run.idx);
    objc_edit(run.tree, WORD(run.edit), 0, &idx, ED_END);
  }
  run.edit = object;
  if (object > 0) {
    WORD idx = 0;
    objc_edit(run.tree, WORD(object), 0, &idx, ED_INIT);
    run.idx = idx;
  }
}

void stop_edit(FormRun& run) {
  if (run.edit <= 0) return;
  WORD idx = WORD(run.idx);
  objc_edit(run.tree, WORD(run.edit), 0, &idx, ED_END);
}

}  // namespace

OBJECT* current_form() { return g_runs.empty() ? nullptr : g_runs.back()->tree; }
OBJECT* dialog_on_screen() { return g_dialog_shown; }
void forget_dialog_on_screen() { g_dialog_shown = nullptr; }
FormKind current_form_kind() { return g_runs.empty() ? FormKind::Dialog : g_runs.back()->kind; }
void set_form_kind(FormKind kind) { g_next_kind = kind; }
void set_alert_buttons(const std::vector<int>& objects) { g_alert_buttons = objects; }
int alert_button_object(int number) {
  if (number < 1 || number > int(g_alert_buttons.size())) return -1;
  return g_alert_buttons[size_t(number - 1)];
}

void form_press_position(int& x, int& y) {
  x = g_press_x;
  y = g_press_y;
}

int form_edit_object() { return g_runs.empty() ? -1 : g_runs.back()->edit; }
void form_set_edit_object(OBJECT* tree, int object) {
  if (!g_runs.empty() && g_runs.back()->tree == tree) g_runs.back()->wanted_edit = object;
}

WORD form_do_hooked(OBJECT* tree, WORD start, FormExitHook hook, void* data) {
  if (!tree) return -1;
  register_script_commands();
  FormRun run;
  run.tree = tree;
  run.kind = g_next_kind;
  g_next_kind = FormKind::Dialog;
  g_runs.push_back(&run);
  FormRun& current = run;

  if (current.kind == FormKind::Dialog && trace_enabled())
    trace_line("form_do " + trace_tree_texts(tree));

  int first = (start > 0 && start < object_count(tree) && editable(tree, start))
                  ? start
                  : next_field(tree, -1, 1);
  if (first >= 0 && editable(tree, first)) start_edit(current, first);

  int result = -1;
  for (;;) {
    InputEvent e = input_wait();
    result = -1;
    if (e.kind == InputEvent::Key) {
      uint16_t key = e.key;
      if (key == kReturn || key == kEnter) {
        int def = default_object(tree);
        if (def < 0) continue;
        set_selected(tree, def, true);
        result = def;
      } else if (key == kTab || key == kDown || key == kBackTab || key == kUp) {
        bool back = key == kBackTab || key == kUp || (key == kTab && (e.shift & 3));
        if (current.edit > 0) start_edit(current, next_field(tree, current.edit, back ? -1 : 1));
        continue;
      } else {
        if (current.edit > 0) {
          WORD idx = WORD(current.idx);
          objc_edit(tree, WORD(current.edit), WORD(key), &idx, ED_CHAR);
          current.idx = idx;
        }
        continue;
      }
    } else if (e.kind == InputEvent::ButtonDown && (e.buttons & 1)) {
      g_press_x = e.x;
      g_press_y = e.y;
      int object = objc_find(tree, ROOT, MAX_DEPTH, WORD(e.x), WORD(e.y));
      if (object < 0) continue;  // outside the form
      if (editable(tree, object)) start_edit(current, object);
      result = press(tree, object);
      if (result < 0) continue;
    } else {
      continue;
    }
    if (!hook) break;
    // The hook may redraw the form: the cursor goes off meanwhile.
    int edit = current.edit;
    stop_edit(current);
    current.edit = -1;
    current.wanted_edit = edit;
    bool go_on = hook(tree, result, data);
    int wanted = current.wanted_edit;
    if (!go_on) break;
    if (wanted > 0 && wanted < object_count(tree) && editable(tree, wanted))
      start_edit(current, wanted);
  }
  stop_edit(current);
  if (current.kind == FormKind::Dialog && trace_enabled())
    trace_line("form_do exit " + std::to_string(result & 0x7FFF) +
               ((result & 0x8000) ? " double-click" : ""));
  g_runs.pop_back();
  if (current.kind == FormKind::Dialog) g_dialog_shown = tree;
  return WORD(result);
}

}  // namespace gemrt::aes

extern "C" WORD form_do(OBJECT* tree, WORD start) {
  return gemrt::aes::form_do_hooked(tree, start, nullptr, nullptr);
}

// The input queue: events from the window or the script, the mouse state
// after the events taken, and the clock.
#include "runtime/screen/input.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <thread>

#include "runtime/runtime.h"
#include "runtime/screen/backend.h"
#include "runtime/screen/screen.h"

namespace gemrt {

namespace {

using Clock = std::chrono::steady_clock;

// How often polling shows the drawing in progress, and fetches the window
// system's events.
constexpr int kPollPresentMs = 40;
constexpr int kPollPumpMs = 2;
// Time a program may spend in timed waits for input after its script has
// run out (or, headless, without a script) before it is stopped.
constexpr uint64_t kRunOutGraceMs = 60000;

struct Queued {
  InputEvent event;
  int delay_ms = 0;
  uint64_t serial = 0;  // order of arrival, from 1
};

struct InputState {
  std::deque<Queued> queue;
  Backend* backend = nullptr;
  std::vector<ScriptStep> script;
  size_t next_step = 0;
  // Mouse polls since the script reached its `polls` line.
  int polls_seen = 0;
  uint64_t next_serial = 1;
  // The press that the last poll reported ahead of its release, while no
  // event has been taken since (0: none).
  uint64_t reported_press = 0;
  std::string script_file;
  MouseState mouse;
  // The mouse state before each of the last events taken, so that events
  // given back by input_unget (a look-ahead) take their effect back too.
  std::deque<MouseState> mouse_before;
  int pointer_x = 0, pointer_y = 0;
  uint64_t virtual_ms = 0;
  uint64_t idle_after_run_out_ms = 0;
  Clock::time_point started = Clock::now();
  Clock::time_point last_present = Clock::now();
  Clock::time_point last_pump = Clock::now();
};

InputState& state() {
  static InputState instance;
  return instance;
}

// Kept from one runtime to the next: the layers above register once.
std::map<std::string, ScriptCommandHandler>& commands() {
  static std::map<std::string, ScriptCommandHandler> instance;
  return instance;
}

bool is_mouse_event(const InputEvent& event) {
  return event.kind == InputEvent::MouseMove || event.kind == InputEvent::ButtonDown ||
         event.kind == InputEvent::ButtonUp;
}

void clamp_to_screen(int& x, int& y) {
  if (!screen_ready()) return;
  x = std::clamp(x, 0, screen().width() - 1);
  y = std::clamp(y, 0, screen().height() - 1);
}

void enqueue(const InputEvent& event, int delay_ms, bool at_front = false) {
  InputState& s = state();
  InputEvent copy = event;
  if (is_mouse_event(copy)) {
    clamp_to_screen(copy.x, copy.y);
    // An event given back was already seen: the pointer stays where it is.
    if (!at_front) {
      s.pointer_x = copy.x;
      s.pointer_y = copy.y;
    }
  }
  if (at_front) {
    s.queue.push_front({copy, delay_ms, s.next_serial++});
  } else {
    s.queue.push_back({copy, delay_ms, s.next_serial++});
  }
}

InputEvent take() {
  InputState& s = state();
  Queued queued = s.queue.front();
  s.queue.pop_front();
  s.reported_press = 0;
  s.virtual_ms += static_cast<uint64_t>(std::max(0, queued.delay_ms));
  InputEvent& event = queued.event;
  s.mouse_before.push_back(s.mouse);
  if (s.mouse_before.size() > 256) s.mouse_before.pop_front();
  if (is_mouse_event(event)) {
    s.mouse.x = event.x;
    s.mouse.y = event.y;
    s.mouse.buttons = event.buttons;
  } else {
    event.x = s.mouse.x;
    event.y = s.mouse.y;
    event.buttons = s.mouse.buttons;
  }
  if (event.kind != InputEvent::Timer) s.mouse.shift = event.shift;
  return event;
}

void present_now() {
  InputState& s = state();
  if (!s.backend) return;
  s.backend->present();
  s.last_present = Clock::now();
}

// A program that polls while it works (once per record of a translation)
// fetches the window system's events at most every kPollPumpMs, which is
// still far quicker than a hand, and shows its drawing every kPollPresentMs.
void poll_backend() {
  InputState& s = state();
  const Clock::time_point now = Clock::now();
  if (now - s.last_pump >= std::chrono::milliseconds(kPollPumpMs)) {
    s.backend->pump_events(0);
    s.last_pump = Clock::now();
  }
  if (now - s.last_present >= std::chrono::milliseconds(kPollPresentMs)) present_now();
}

[[noreturn]] void stop_program(const std::string& message) {
  std::fflush(stdout);
  std::fprintf(stderr, "%s\n", message.c_str());
  runtime_close();
  std::exit(1);
}

std::string where(const ScriptStep& step) {
  return state().script_file + ":" + std::to_string(step.line) + ": ";
}

[[noreturn]] void run_out() {
  const std::string& file = state().script_file;
  if (!file.empty()) {
    stop_program(file + ": the input script has run out while the program waits for input");
  }
  stop_program(
      "the program waits for input, but a headless run has no input script (set GEM_SCRIPT)");
}

bool script_ran_out() { return state().next_step >= state().script.size(); }

void real_sleep(int milliseconds) {
  InputState& s = state();
  auto until = Clock::now() + std::chrono::milliseconds(milliseconds);
  present_now();
  while (Clock::now() < until) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    int slice = static_cast<int>(std::clamp<int64_t>(left.count(), 0, 50));
    if (s.backend) {
      s.backend->pump_events(slice);
    } else {
      std::this_thread::sleep_for(std::chrono::milliseconds(slice));
    }
  }
}

// Plays the next script step; false when the script has no more.
bool advance_script() {
  InputState& s = state();
  if (script_ran_out()) return false;
  const ScriptStep step = s.script[s.next_step++];
  s.polls_seen = 0;
  switch (step.kind) {
    case ScriptStep::Polls:
      // A program that waits for input has stopped working: the polls it
      // was to make are not waited for.
      break;
    case ScriptStep::Events:
      for (const ScriptEvent& scripted : step.events) enqueue(scripted.event, scripted.delay_ms);
      break;
    case ScriptStep::Wait: {
      InputEvent timer;
      timer.kind = InputEvent::Timer;
      timer.milliseconds = step.milliseconds;
      if (s.backend) {
        real_sleep(step.milliseconds);
        enqueue(timer, 0);
      } else {
        enqueue(timer, step.milliseconds);
      }
      break;
    }
    case ScriptStep::Snap: {
      std::string error;
      if (!screen().write_png(step.path, &error)) stop_program(where(step) + error);
      break;
    }
    case ScriptStep::Command: {
      auto found = commands().find(step.words[0]);
      if (found == commands().end()) {
        stop_program(where(step) + "unknown command '" + step.words[0] + "'");
      }
      std::string error;
      // Copied: a handler may register further commands.
      ScriptCommandHandler handler = found->second;
      if (!handler(step.words, error)) {
        stop_program(where(step) + step.words[0] + ": " +
                     (error.empty() ? std::string("failed") : error));
      }
      break;
    }
  }
  return true;
}

// Whether the script's next line is `polls N`.
bool polls_next() {
  InputState& s = state();
  return !script_ran_out() && s.script[s.next_step].kind == ScriptStep::Polls;
}

// One poll of a working program against the script's `polls N`: the poll
// that meets the count plays the lines after it, up to the first that
// gives events or the next `polls`.
void count_poll() {
  InputState& s = state();
  if (++s.polls_seen < s.script[s.next_step].polls) return;
  ++s.next_step;
  s.polls_seen = 0;
  while (s.queue.empty() && !polls_next() && !script_ran_out()) advance_script();
}

}  // namespace

void input_start(Backend* backend, std::vector<ScriptStep> script, const std::string& script_file) {
  InputState& s = state();
  s = InputState{};
  s.backend = backend;
  s.script = std::move(script);
  s.script_file = script_file;
  if (screen_ready()) {
    s.mouse.x = s.pointer_x = screen().width() / 2;
    s.mouse.y = s.pointer_y = screen().height() / 2;
  }
}

void input_stop() { state() = InputState{}; }

void input_backend_event(const InputEvent& event) {
  InputState& s = state();
  if (event.kind == InputEvent::MouseMove && !s.queue.empty() &&
      s.queue.back().event.kind == InputEvent::MouseMove) {
    s.queue.pop_back();
  }
  enqueue(event, 0);
}

void input_pointer(int& x, int& y) {
  x = state().pointer_x;
  y = state().pointer_y;
}

InputEvent input_wait() {
  InputState& s = state();
  present_now();
  for (;;) {
    if (!s.queue.empty()) return take();
    if (advance_script()) continue;
    // A script is the whole input of a run, in a window too: a program that
    // waits beyond its end would wait for ever in an unattended run.
    if (s.backend && s.script_file.empty()) {
      s.backend->pump_events(100);
      continue;
    }
    run_out();
  }
}

bool input_poll(InputEvent& event) {
  InputState& s = state();
  if (s.backend) poll_backend();
  while (s.queue.empty() && advance_script()) {
  }
  if (s.queue.empty()) return false;
  event = take();
  return true;
}

bool input_wait_timeout(InputEvent& event, int milliseconds) {
  InputState& s = state();
  milliseconds = std::max(0, milliseconds);
  present_now();
  uint64_t deadline = input_clock_ms() + static_cast<uint64_t>(milliseconds);
  bool counted_idle = false;
  bool counted_poll = false;
  for (;;) {
    if (!s.queue.empty()) {
      InputEvent taken = take();
      if (taken.kind != InputEvent::Timer) {
        event = taken;
        return true;
      }
      if (input_clock_ms() >= deadline) return false;
      continue;
    }
    if (polls_next()) {
      // A wait with a time-out is one poll of a working program; until the
      // script's count is met it holds its next lines back.
      if (!counted_poll) {
        counted_poll = true;
        count_poll();
        if (!s.queue.empty()) continue;
      }
    } else if (advance_script()) {
      continue;
    }
    if (!counted_idle && (!s.backend || !s.script_file.empty())) {
      counted_idle = true;
      s.idle_after_run_out_ms += static_cast<uint64_t>(std::max(1, milliseconds));
      if (s.idle_after_run_out_ms > kRunOutGraceMs) run_out();
    }
    if (s.backend) {
      uint64_t now = input_clock_ms();
      if (now >= deadline) return false;
      s.backend->pump_events(static_cast<int>(std::min<uint64_t>(deadline - now, 50)));
      continue;
    }
    s.virtual_ms = std::max(s.virtual_ms, deadline);
    return false;
  }
}

void input_sleep(int milliseconds) {
  InputState& s = state();
  milliseconds = std::max(0, milliseconds);
  if (s.backend) {
    real_sleep(milliseconds);
  } else {
    s.virtual_ms += static_cast<uint64_t>(milliseconds);
  }
}

void input_unget(const InputEvent& event) {
  InputState& s = state();
  if (!s.mouse_before.empty()) {
    s.mouse = s.mouse_before.back();
    s.mouse_before.pop_back();
  }
  enqueue(event, 0, true);
}

void input_push(const InputEvent& event) { enqueue(event, 0); }

MouseState input_mouse() { return state().mouse; }

MouseState input_mouse_now() {
  InputState& s = state();
  if (s.backend) poll_backend();
  if (s.queue.empty() && polls_next()) count_poll();
  // A press not yet taken is the button held, even when its release has
  // come too: a quick click between two polls is seen by the next one. It
  // is reported once until the program takes an event, so a program that
  // polls without taking (waiting for the buttons to come up) is not held
  // by a click it has not taken.
  for (const Queued& queued : s.queue) {
    if (queued.event.kind != InputEvent::ButtonDown) continue;
    if (queued.serial == s.reported_press) break;
    s.reported_press = queued.serial;
    return {queued.event.x, queued.event.y, queued.event.buttons, queued.event.shift};
  }
  for (auto queued = s.queue.rbegin(); queued != s.queue.rend(); ++queued) {
    const InputEvent& event = queued->event;
    if (is_mouse_event(event)) return {event.x, event.y, event.buttons, event.shift};
  }
  return s.mouse;
}

uint64_t input_clock_ms() {
  InputState& s = state();
  uint64_t real = 0;
  if (s.backend) {
    real = static_cast<uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - s.started).count());
  }
  return real + s.virtual_ms;
}

void input_register_script_command(const std::string& name, ScriptCommandHandler handler) {
  std::string key = name;
  for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  commands()[key] = std::move(handler);
}

}  // namespace gemrt

// Input: one queue of events filled by the backend, the window's event loop
// or the input script. Everything that waits takes its events from here.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gemrt {

struct InputEvent {
  enum Kind { Key, MouseMove, ButtonDown, ButtonUp, Timer } kind = Key;
  uint16_t key = 0;      // Key: scan code high byte, character low byte
  int shift = 0;         // shift-key state as GEM reports it (1 right shift, 2 left shift, 4 ctrl, 8 alt)
  int x = 0, y = 0;      // mouse position, for every kind
  int buttons = 0;       // button state after the event (bit 0 left, bit 1 right)
  int milliseconds = 0;  // Timer: the time that passed
};

struct MouseState {
  int x = 0, y = 0, buttons = 0, shift = 0;
};

// Shows what was drawn, then takes the next event, waiting as long as it
// takes. When a headless run has no events left (its script ran out), the
// program stops with a message on the error stream instead of hanging.
InputEvent input_wait();
// Takes the next event if one is there, without waiting.
bool input_poll(InputEvent& event);
// Puts an event back at the front, so the next wait takes it again.
void input_unget(const InputEvent& event);
// Appends an event (script command handlers push what they resolve to).
void input_push(const InputEvent& event);
// The current mouse and shift state, after the events taken so far.
MouseState input_mouse();
// The mouse as it is now, ahead of the events not yet taken: in a window
// the pointer and buttons as the user has them (its events are fetched
// first), from a script the state after the last mouse event queued;
// but while a press is queued, not yet taken, the state of that press
// (once: the next call, unless an event is taken meanwhile, looks past
// it), so that a click made between two polls is not missed. Takes
// nothing from the queue, so it suits graf_mkstate polled while drawing.
// Each call counts as one poll for the script's `polls N` line: the poll
// that meets the count plays the lines after it.
MouseState input_mouse_now();
// Milliseconds since the runtime started (virtual time when headless).
uint64_t input_clock_ms();

// Waits at most `milliseconds` for an event: true with the event, false when
// the time ran out (Timer events are taken on the way and only move the
// clock). Each such wait counts as one poll for the script's `polls N`. Headless, the time passes at once on the virtual clock; after a
// script has run out such waits stop the program once a minute of virtual
// time has passed without input.
bool input_wait_timeout(InputEvent& event, int milliseconds);
// Lets time pass without taking events (evnt_timer): real time in a window,
// which stays responsive meanwhile; virtual time headless.
void input_sleep(int milliseconds);

// Script commands of the upper layers (the AES adds commands that name
// objects, alert buttons and file-selector paths). A handler is called when
// the script reaches its line, that is when the program waits for input, so
// it can resolve names against what is on screen then. words[0] is the
// command's name in lower case, the rest its words as written ("double
// quotes" keep blanks inside one word). It pushes events with input_push
// and returns false with a message when it cannot; the program then stops
// with that message, naming the script file and line.
using ScriptCommandHandler =
    std::function<bool(const std::vector<std::string>& words, std::string& error)>;
void input_register_script_command(const std::string& name, ScriptCommandHandler handler);

}  // namespace gemrt

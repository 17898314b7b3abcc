// What the input queue needs from a display backend, and how a backend and
// the script feed the queue. Only the runtime and its backends use this.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/screen/input.h"
#include "runtime/screen/script.h"

namespace gemrt {

class Backend {
 public:
  virtual ~Backend() = default;
  // Shows the framebuffer (what changed since the last time) and the pointer.
  virtual void present() = 0;
  // Moves the window system's events into the input queue, waiting up to
  // `timeout_ms` for the first one.
  virtual void pump_events(int timeout_ms) = 0;
  // What the window shows now, as 0xAARRGGBB pixels at the window's own
  // size; false when it cannot tell.
  virtual bool capture(std::vector<uint32_t>& pixels, int& width, int& height) = 0;
  // Gives the window a new title.
  virtual void set_title(const std::string& title) = 0;
};

// The backend of the open runtime, null when headless.
Backend* runtime_backend();

// Starts the queue afresh: no events, clock at 0, mouse at the centre of
// the screen. `backend` may be null (headless); the script may be empty.
void input_start(Backend* backend, std::vector<ScriptStep> script, const std::string& script_file);
// Drops the queue, the script and the backend (the runtime closes).
void input_stop();
// An event from the window system: coalesces runs of mouse moves.
void input_backend_event(const InputEvent& event);
// Where the pointer is drawn: the position of the latest mouse event.
void input_pointer(int& x, int& y);

}  // namespace gemrt

// One runtime per process: the screen, its backend (window or headless),
// input, and the settings they come from.
#pragma once
#include <string>
#include <vector>

namespace gemrt {

struct RuntimeConfig {
  enum class Display { Auto, Window, Headless };
  Display display = Display::Auto;  // GEM_DISPLAY=window|headless
  int width = 640, height = 480;    // GEM_SCREEN=WxH
  int colours = 16;
  std::string script;               // GEM_SCRIPT=FILE
  std::string snapshot;             // GEM_SNAPSHOT=FILE.png, written at close
  std::string trace;                // GEM_TRACE=FILE
  std::string title = "GEM";        // the window's title (the start-up puts the program's name)
  // The command line the program was started with, its name first: the
  // start-up puts it here, and shel_read reports it.
  std::vector<std::string> arguments;
};

// Reads the GEM_* settings; false with a message when one is malformed.
bool runtime_config_from_env(RuntimeConfig& config, std::string* error);

// Whether a GEM program can run with these settings: headless needs an input
// script, a window needs a display; Auto is content with either.
bool runtime_can_start(const RuntimeConfig& config);

// Creates the screen and its backend. Auto chooses a window when a display is
// available, else headless. False with a message when it cannot start.
bool runtime_open(const RuntimeConfig& config, std::string* error);
bool runtime_is_open();
bool runtime_headless();
const RuntimeConfig& runtime_config();
// The window's title from now on (kept in the settings when headless).
void runtime_set_title(const std::string& title);
// Writes the snapshot if one was asked for, closes the window. False (with
// the message on the error stream) when the snapshot could not be written.
bool runtime_close();

}  // namespace gemrt

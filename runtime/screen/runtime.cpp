// The runtime of the process: settings, the screen, its backend and input.
#include "runtime/runtime.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "runtime/screen/backend.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/script.h"
#include "runtime/screen/window.h"

namespace gemrt {

namespace {

constexpr int kMinScreenSide = 32;
constexpr int kMaxScreenSide = 8192;

RuntimeConfig g_config;
bool g_open = false;
// Null means headless, whether by request, for want of a window, or because nothing is open.
std::unique_ptr<Backend> g_backend;

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool parse_side(const std::string& text, int& side) {
  // Five digits at most keep the value below 100000, so it cannot overflow before the range check.
  if (text.empty() || text.size() > 5) return false;
  int value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  if (value < kMinScreenSide || value > kMaxScreenSide) return false;
  side = value;
  return true;
}

bool parse_screen_size(const std::string& text, int& width, int& height) {
  // Lowering only lets an X count as the cross; the positions stay the same, so the cut is made in
  // the original text. A second x fails in parse_side as a non-digit.
  size_t cross = lower(text).find('x');
  if (cross == std::string::npos) return false;
  return parse_side(text.substr(0, cross), width) && parse_side(text.substr(cross + 1), height);
}

// A variable set to nothing counts as not set.
const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return (value && *value) ? value : nullptr;
}

}  // namespace

// Starts from the defaults, so an unset variable leaves its default in place. On false, config may
// already hold the settings read before the bad one.
bool runtime_config_from_env(RuntimeConfig& config, std::string* error) {
  config = RuntimeConfig{};
  if (const char* value = setting("GEM_DISPLAY")) {
    std::string display = lower(value);
    if (display == "window") {
      config.display = RuntimeConfig::Display::Window;
    } else if (display == "headless") {
      config.display = RuntimeConfig::Display::Headless;
    } else {
      if (error) *error = std::string("GEM_DISPLAY=") + value + ": expected window or headless";
      return false;
    }
  }
  if (const char* value = setting("GEM_SCREEN")) {
    if (!parse_screen_size(value, config.width, config.height)) {
      if (error) {
        *error = std::string("GEM_SCREEN=") + value + ": expected WIDTHxHEIGHT, each " +
                 std::to_string(kMinScreenSide) + " to " + std::to_string(kMaxScreenSide) +
                 " pixels (such as 640x480)";
      }
      return false;
    }
  }
  if (const char* value = setting("GEM_SCRIPT")) config.script = value;
  if (const char* value = setting("GEM_SNAPSHOT")) config.snapshot = value;
  if (const char* value = setting("GEM_TRACE")) config.trace = value;
  return true;
}

// Headless needs a script to supply its input; Auto is content with either a script or a display.
bool runtime_can_start(const RuntimeConfig& config) {
  switch (config.display) {
    case RuntimeConfig::Display::Headless: return !config.script.empty();
    case RuntimeConfig::Display::Window: return window_display_available();
    case RuntimeConfig::Display::Auto: return !config.script.empty() || window_display_available();
  }
  return false;
}

bool runtime_open(const RuntimeConfig& config, std::string* error) {
  // Closing first also writes the snapshot of the earlier run, under its own settings, before
  // screen_create replaces the picture.
  if (g_open) runtime_close();
  std::vector<ScriptStep> script;
  if (!config.script.empty()) {
    std::string message;
    if (!load_script(config.script, script, message)) {
      if (error) *error = message;
      return false;
    }
  }
  screen_create(config.width, config.height, config.colours);
  if (config.display != RuntimeConfig::Display::Headless) {
    std::string message;
    g_backend = window_open(screen(), config.title, &message);
    // Only an explicit Window fails here. Auto drops the message and goes on without a backend,
    // which is to say headless.
    if (!g_backend && config.display == RuntimeConfig::Display::Window) {
      if (error) *error = message;
      return false;
    }
  }
  g_config = config;
  g_open = true;
  // Input gets a bare pointer while g_backend keeps ownership, so runtime_close stops input before
  // it frees the backend.
  input_start(g_backend.get(), std::move(script), config.script);
  return true;
}

Backend* runtime_backend() { return g_backend.get(); }

void runtime_set_title(const std::string& title) {
  g_config.title = title;
  if (g_backend) g_backend->set_title(title);
}

bool runtime_is_open() { return g_open; }
bool runtime_headless() { return !g_backend; }
const RuntimeConfig& runtime_config() { return g_config; }

bool runtime_close() {
  // A repeated close returns true and writes no second snapshot, even if the first one failed.
  if (!g_open) return true;
  g_open = false;
  if (g_backend) g_backend->present();
  // A failed snapshot is reported and changes the result, but the shutdown below still runs to its
  // end.
  bool written = true;
  if (!g_config.snapshot.empty()) {
    std::string error;
    written = screen().write_png(g_config.snapshot, &error);
    if (!written) std::fprintf(stderr, "GEM_SNAPSHOT: %s\n", error.c_str());
  }
  input_stop();
  g_backend.reset();
  return written;
}

}  // namespace gemrt

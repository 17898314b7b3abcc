// The runtime of the process: settings, the screen and its backend.
#include "runtime/runtime.h"

#include <cstdio>
#include <cstdlib>

#include "runtime/screen/screen.h"

namespace gemrt {

namespace {

RuntimeConfig g_config;
bool g_open = false;
bool g_headless = true;

}  // namespace

bool runtime_config_from_env(RuntimeConfig& config, std::string* error) {
  (void)error;
  config = RuntimeConfig{};
  if (const char* value = std::getenv("GEM_SNAPSHOT")) config.snapshot = value;
  if (const char* value = std::getenv("GEM_SCRIPT")) config.script = value;
  if (const char* value = std::getenv("GEM_TRACE")) config.trace = value;
  return true;
}

bool runtime_open(const RuntimeConfig& config, std::string* error) {
  (void)error;
  g_config = config;
  screen_create(config.width, config.height, config.colours);
  g_open = true;
  g_headless = true;
  return true;
}

bool runtime_is_open() { return g_open; }
bool runtime_headless() { return g_headless; }
const RuntimeConfig& runtime_config() { return g_config; }

void runtime_close() {
  if (!g_open) return;
  if (!g_config.snapshot.empty()) {
    std::string error;
    if (!screen().write_png(g_config.snapshot, &error)) std::fprintf(stderr, "%s\n", error.c_str());
  }
  g_open = false;
}

}  // namespace gemrt

// A headless AES run inside a test, for as long as the Session lives: a
// screen, appl_init done, and (when the test gives one) an input script and
// a trace file in the scratch folder. Tests of objects, forms, alerts and
// the file selector drive the AES through it; each test has its own.
#pragma once
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "aes.h"
#include "runtime/aes/trace.h"
#include "runtime/runtime.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/test_files.h"

namespace aes_test {

class Session {
 public:
  // A run on the screen `config` describes (headless whatever it says).
  explicit Session(const gemrt::RuntimeConfig& config = {}) { open(config); }
  // `script` is the input script's text; `name` makes its files unique;
  // `width` and `height` (when given) the screen's size.
  Session(const std::string& script, const std::string& name, int width = 0, int height = 0) {
    std::string script_file = gemkit_test::scratch_path(name + ".script");
    gemkit_test::write_file(script_file, script);
    trace_ = gemkit_test::scratch_path(name + ".trace");
    gemrt::RuntimeConfig config;
    config.script = script_file;
    config.trace = trace_;
    if (width > 0) config.width = width;
    if (height > 0) config.height = height;
    open(config);
  }
  ~Session() {
    if (ok_) appl_exit();
    gemrt::runtime_close();
  }
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }
  // What appl_init gave (-1 when the runtime did not open).
  int app_id() const { return app_id_; }
  std::string trace() const { return gemkit_test::read_file(trace_); }

 private:
  void open(const gemrt::RuntimeConfig& config) {
    ::testing::AssertionResult opened = gemkit_test::open_headless(config);
    error_ = opened.message();
    if (!opened) return;
    app_id_ = appl_init();
    ok_ = app_id_ >= 0;
    if (!ok_) error_ = "appl_init failed";
  }

  bool ok_ = false;
  int app_id_ = -1;
  std::string error_, trace_;
};

// Where tests leave snapshots to be looked at: the build folder.
inline std::string snapshot_path(const std::string& name) {
  std::string dir = std::string(GEMKIT_BINARY_DIR) + "/aes_snapshots";
  std::string command = "mkdir -p '" + dir + "'";
  if (std::system(command.c_str()) != 0) return gemkit_test::scratch_path(name);
  return dir + "/" + name;
}

// The screen's pixel values (hardware values, not colour indices).
inline std::vector<uint8_t> screen_pixels() {
  const gemrt::Screen& s = gemrt::screen();
  return std::vector<uint8_t>(s.pixels(), s.pixels() + size_t(s.width()) * s.height());
}
inline int pixel(int x, int y) { return gemrt::screen().at(x, y); }
// Pixel value of a VDI colour index on the 16-colour screen.
inline int pen(int index) { return gemrt::kIndexToPixel16[index]; }

// A script command for tests: the handler runs when the script reaches it,
// with what is on screen then (e.g. to look at an alert's pixels).
inline void on_script_command(const std::string& name, std::function<void()> look) {
  gemrt::input_register_script_command(
      name, [look](const std::vector<std::string>&, std::string&) {
        look();
        return true;
      });
}

}  // namespace aes_test

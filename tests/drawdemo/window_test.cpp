// drawdemo in a real window, driven by real X input (XTest): the first
// alert answered with a click on its button after a key that answers
// nothing, every other alert with the keyboard's Return, the finished
// picture read back from the window, and the key that ends the program.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "tests/aes_window/x_input.h"
#include "tests/drawdemo/picture_calls.h"
#include "tests/support/png_reader.h"
#include "tests/support/background_program.h"
#include "tests/support/test_files.h"

namespace {

using aes_window::XInput;
using namespace std::chrono_literals;

constexpr int kScreenW = 640, kScreenH = 480;
constexpr auto kWait = 20s;

// drawdemo started in the background in a window, its trace in a file.
class Running {
 public:
  explicit Running(const std::string& trace)
      : trace_(trace),
        program_(DRAWDEMO_DIR "/drawdemo",
                 {{},
                  {"GEM_DISPLAY=window", "GEM_SCREEN=640x480", "GEM_TRACE=" + trace, "GEM_SCRIPT",
                   "GEM_SNAPSHOT"},
                  "",
                  "",
                  gemkit_test::scratch_path("window.err")}) {}
  // Waits until the trace holds `count` lines that begin with `start`.
  bool wait_lines(const std::string& start, int count) {
    return program_.wait_until([&] { return lines(start) >= count; }, kWait);
  }
  int lines(const std::string& start) const {
    const std::string text = gemkit_test::read_file(trace_);
    int n = 0;
    for (size_t at = 0; at < text.size();) {
      size_t end = text.find('\n', at);
      if (end == std::string::npos) break;
      if (text.compare(at, start.size(), start) == 0) ++n;
      at = end + 1;
    }
    return n;
  }
  bool exited() { return program_.exited(); }
  int wait_exit() { return program_.wait_exit(kWait); }

 private:
  std::string trace_;
  gemkit_test::BackgroundProgram program_;
};

// Where the first alert's button is: drawn headless by the same runtime, it
// is the box whose top and bottom edges are the longest black runs of the
// screen (the alert's frame is red, its icon and text are narrower).
bool first_button(int& x, int& y, std::string& why) {
  const std::string shot = gemkit_test::scratch_path("first-alert.png");
  std::string script = "snap " + shot + "\n";
  for (int k = 0; k < 400; ++k) script += "key Return\n";  // more than enough
  const auto run = gemkit_test::run_program(
      DRAWDEMO_DIR "/drawdemo", {}, {}, {},
      {"GEM_DISPLAY=headless", "GEM_SCREEN=640x480",
       "GEM_SCRIPT=" + gemkit_test::write_file(gemkit_test::scratch_path("first.txt"), script)});
  RgbImage image;
  if (run.status != 0 || !read_png(shot, image, why)) {
    why += run.err;
    return false;
  }
  int top = -1, bottom = -1, left = 0, right = 0;
  for (int row = 0; row < image.height; ++row) {
    int longest = 0, run_start = 0, best_start = 0;
    for (int col = 0, length = 0; col < image.width; ++col) {
      length = image.at(col, row) == 0x000000u ? length + 1 : 0;
      if (length == 1) run_start = col;
      if (length > longest) longest = length, best_start = run_start;
    }
    if (longest < 40) continue;
    if (top < 0) top = row, left = best_start, right = best_start + longest - 1;
    bottom = row;
  }
  if (top < 0 || bottom - top < 8) {
    why = "no button found in " + shot;
    return false;
  }
  x = (left + right) / 2;
  y = (top + bottom) / 2;
  return true;
}

TEST(DrawdemoWindow, AlertsAnsweredWithMouseAndKeyboardThenAKeyEndsIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;
  const std::vector<std::string> calls = drawdemo_test::announced_calls();
  const std::string trace = gemkit_test::scratch_path("window.trace");
  int button_x = 0, button_y = 0;
  ASSERT_TRUE(first_button(button_x, button_y, why)) << why;

  Running demo(trace);
  ASSERT_TRUE(demo.wait_lines("alert icon", 1)) << gemkit_test::read_file(trace);
  ASSERT_TRUE(x.find_window("drawdemo", kScreenW, kScreenH, 20000));
  x.move(5, 5);
  x.pause(100);

  // A key that answers nothing: the first alert stays, until its button is
  // clicked.
  x.key("x");
  x.pause(300);
  EXPECT_EQ(demo.lines("alert answer"), 0);
  x.click(button_x, button_y);
  ASSERT_TRUE(demo.wait_lines("alert answer", 1)) << gemkit_test::read_file(trace);
  for (size_t k = 1; k < calls.size(); ++k) {
    ASSERT_TRUE(demo.wait_lines("alert icon", static_cast<int>(k) + 1)) << "alert " << k + 1;
    x.key("Return");
    ASSERT_TRUE(demo.wait_lines("alert answer", static_cast<int>(k) + 1)) << "answer " << k + 1;
  }

  // The finished picture, waiting for its key: the sun in the sky of the
  // canvas, the sky, the red wood of the easel.
  const int wait_ms = std::chrono::duration_cast<std::chrono::milliseconds>(kWait).count();
  // Picture (660, 226), the sun's centre; (400, 180); (325, 100), the left leg.
  EXPECT_TRUE(x.shows(329, 113, 0xFFFF00u, wait_ms)) << std::hex << x.shown(329, 113);
  EXPECT_TRUE(x.shows(200, 90, 0x00FFFFu, wait_ms)) << std::hex << x.shown(200, 90);
  EXPECT_TRUE(x.shows(162, 50, 0xAA0000u, wait_ms)) << std::hex << x.shown(162, 50);
  EXPECT_FALSE(demo.exited());
  x.key("q");
  EXPECT_EQ(demo.wait_exit(), 0);

  std::string expected;
  for (const std::string& call : calls) expected += drawdemo_test::alert_lines(call);
  EXPECT_EQ(gemkit_test::read_file(trace), expected);
}

}  // namespace

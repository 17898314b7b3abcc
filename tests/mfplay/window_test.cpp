// The viewers in a real window: the title names the picture or resource
// file shown, and a key from the display closes it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/aes_window/x_input.h"
#include "tests/support/background_program.h"
#include "tests/support/test_files.h"

namespace {

// Runs `program` on `file` in a window, waits for the window titled
// `title` and closes it with a key.
void expect_titled_window_closed_by_key(const char* program, const std::string& file, const std::string& title) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  aes_window::XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;
  gemkit_test::Background how;
  how.args = {file};
  how.env = {"GEM_SCRIPT", std::string("LSAN_OPTIONS=suppressions=") + GEMKIT_SOURCE_DIR + "/tests/mfplay/lsan.supp"};
  gemkit_test::BackgroundProgram running(gemkit_test::built_program(program), how);
  ASSERT_TRUE(x.find_window(title, 640, 480, 20000)) << "no window titled " << title;
  x.key("Escape");
  EXPECT_EQ(running.wait_exit(std::chrono::seconds(20)), 0);
}

TEST(MfplayWindow, TheWindowNamesThePictureAndAKeyClosesIt) {
  expect_titled_window_closed_by_key("cli/mfplay", std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM",
                                     "EASEL.GEM - mfplay");
}

TEST(RscviewWindow, TheWindowNamesTheResourceFileAndAKeyClosesIt) {
  expect_titled_window_closed_by_key("cli/rscview", std::string(GEMKIT_BINARY_DIR) + "/apps/gravolin/GRAVOLIN.RSC",
                                     "GRAVOLIN.RSC - rscview");
}

}  // namespace

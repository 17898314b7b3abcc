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

TEST(MfplayWindow, TheWindowNamesThePictureAndAKeyClosesIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  aes_window::XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;
  gemkit_test::Background how;
  how.args = {std::string(GEMKIT_SOURCE_DIR) + "/examples/EASEL.GEM"};
  how.env = {"GEM_SCRIPT", std::string("LSAN_OPTIONS=suppressions=") + GEMKIT_SOURCE_DIR + "/tests/mfplay/lsan.supp"};
  gemkit_test::BackgroundProgram program(gemkit_test::built_program("cli/mfplay"), how);
  ASSERT_TRUE(x.find_window("EASEL.GEM - mfplay", 640, 480, 20000)) << "no window titled EASEL.GEM - mfplay";
  x.key("Escape");
  EXPECT_EQ(program.wait_exit(std::chrono::seconds(20)), 0);
}

TEST(RscviewWindow, TheWindowNamesTheResourceFileAndAKeyClosesIt) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  aes_window::XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;
  gemkit_test::Background how;
  how.args = {std::string(GEMKIT_BINARY_DIR) + "/apps/gravolin/GRAVOLIN.RSC"};
  how.env = {"GEM_SCRIPT", std::string("LSAN_OPTIONS=suppressions=") + GEMKIT_SOURCE_DIR + "/tests/mfplay/lsan.supp"};
  gemkit_test::BackgroundProgram program(gemkit_test::built_program("cli/rscview"), how);
  ASSERT_TRUE(x.find_window("GRAVOLIN.RSC - rscview", 640, 480, 20000)) << "no window titled GRAVOLIN.RSC - rscview";
  x.key("Escape");
  EXPECT_EQ(program.wait_exit(std::chrono::seconds(20)), 0);
}

}  // namespace

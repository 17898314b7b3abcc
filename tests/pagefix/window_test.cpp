// pagefix in a real window, driven by real X input (XTest): a click on the
// file in the item selector's list and on OK, the alert answered with the
// keyboard; the file is patched and the program ends with status 0.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/aes_window/screen_layout.h"
#include "tests/aes_window/x_input.h"
#include "tests/support/background_program.h"
#include "tests/support/test_files.h"

namespace {

namespace fs = std::filesystem;
using gemkit_test::read_file;

using aes_window::Rect;

constexpr int kScreenW = 560, kScreenH = 440;
constexpr int kWaitMs = 20000;

class Program {
 public:
  explicit Program(const std::vector<std::string>& env)
      : err_(gemkit_test::scratch_path("window.err")),
        program_(gemkit_test::built_program("apps/pagefix/pagefix"), {{}, env, "", "", err_}) {}
  std::string err() const { return read_file(err_); }
  // Waits until the file at `path` holds `piece`.
  bool wait_for(const std::string& path, const std::string& piece) {
    return program_.wait_until([&] { return read_file(path).find(piece) != std::string::npos; },
                               std::chrono::milliseconds(kWaitMs));
  }
  int wait_exit() { return program_.wait_exit(std::chrono::milliseconds(kWaitMs)); }

 private:
  std::string err_;
  gemkit_test::BackgroundProgram program_;
};

TEST(PagefixWindow, PickedWithTheMouseAndAnsweredWithTheKeyboard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  aes_window::XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;

  std::string drive = gemkit_test::scratch_path("window_C");
  fs::create_directories(drive + "/KRELOD");
  std::string original = read_file(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/COMPASS.GEM");
  std::string other = read_file(std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/BUS.GEM");
  std::string file = gemkit_test::write_file(drive + "/KRELOD/COMPASS.GEM", original);
  std::string second = gemkit_test::write_file(drive + "/KRELOD/BUS.GEM", other);
  std::string trace = gemkit_test::scratch_path("window.trace");

  Program program({"GEM_DISPLAY=window", "GEMKIT_DRIVE_C=" + drive, "GEM_TRACE=" + trace,
                   "GEM_SCREEN=" + std::to_string(kScreenW) + "x" + std::to_string(kScreenH)});
  ASSERT_TRUE(program.wait_for(trace, "fsel_input path \"C:\\KRELOD\\*.GEM\" file \"\"\n"))
      << program.err();
  ASSERT_TRUE(x.find_window("pagefix", kScreenW, kScreenH, kWaitMs)) << program.err();
  x.move(5, 5);
  x.pause(400);

  // The list: BUS.GEM, then COMPASS.GEM. A click on the second row puts its
  // name into the selection line; OK leaves.
  aes_window::ItemSelector selector = aes_window::item_selector(kScreenW, kScreenH);
  Rect row = selector.entry(1);
  x.click(row.cx(), row.cy());
  x.pause(400);
  x.click(selector.ok.cx(), selector.ok.cy());

  ASSERT_TRUE(program.wait_for(trace,
                       "fsel_input OK path \"C:\\KRELOD\\*.GEM\" file \"COMPASS.GEM\"\n"
                       "alert icon 1 text \"COMPASS.GEM has|been cleaned.\" buttons \"  Ok  \" "
                       "default 1\n"))
      << read_file(trace) << program.err();
  x.pause(300);
  x.key("Return");  // the alert's one button is its default
  EXPECT_EQ(program.wait_exit(), 0) << program.err();
  EXPECT_NE(read_file(trace).find("alert answer 1 \"  Ok  \"\n"), std::string::npos)
      << read_file(trace);
  EXPECT_TRUE(read_file(file) == std::string(original).replace(16, 4, "\xA1\x0F\xD2\x0A"));
  EXPECT_TRUE(read_file(second) == other);
}

}  // namespace

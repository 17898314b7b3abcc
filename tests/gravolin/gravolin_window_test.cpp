// GRAVOLIN in a real window under X, driven by real input (XTest): options
// picked with the mouse, the procedure name typed, a translation, a second
// picture picked in the item selector by typing its name, and a long
// translation stopped with a press on the quit button, after which the
// dialog comes back, and stopped again with a quick click; then the quit
// button ends the program.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "format/metafile/description.h"
#include "format/rsc/rsrc_file.h"
#include "tests/aes_window/x_input.h"
#include "tests/gravolin/gravolin_run.h"
#include "tests/support/background_program.h"
#include "tests/support/test_files.h"

namespace {

using namespace gravolin_test;
namespace fs = std::filesystem;

constexpr int kScreenW = 640, kScreenH = 480;
constexpr int kWaitMs = 30000;
constexpr std::chrono::milliseconds kWait{kWaitMs};

struct Point {
  int x, y;
};

// The program in the background, in a window.
class Program {
 public:
  Program(const Folder& folder, const std::vector<std::string>& args)
      : trace_(folder.file("window.trace")),
        program_(gravolin_program(),
                 {args,
                  {"GEM_DISPLAY=window", "GEM_SCREEN=640x480", "GEM_TRACE=" + trace_, "GEM_SCRIPT"},
                  folder.path(),
                  "",
                  folder.file("window.err")}) {}
  std::string trace() const { return read(trace_); }
  // Waits until the trace holds `piece` `times` times.
  bool wait_for(const std::string& piece, int times = 1) {
    return program_.wait_until([&] { return count(trace(), piece) >= times; }, kWait);
  }
  int wait_exit() { return program_.wait_exit(kWait); }
  bool exited() { return program_.exited(); }

 private:
  std::string trace_;
  gemkit_test::BackgroundProgram program_;
};

// Where the dialog's objects are: the root where the trace says the dialog
// was put, the others at their offsets in the resource.
class Dialog {
 public:
  bool load(const std::string& trace) {
    std::string error;
    if (!resource_read_file(resource_file(), ResourceCells{}, resource_, &error))
      return false;
    const size_t at = trace.find("form_dial start ");
    if (at == std::string::npos) return false;
    std::istringstream words(trace.substr(at + 16));
    return static_cast<bool>(words >> x_ >> y_);
  }
  Point centre(int object) const {
    const OBJECT* tree = resource_.trees[0];
    int x = 0, y = 0;
    for (int i = object; i > 0; i = parent(tree, i)) {
      x += tree[i].ob_x;
      y += tree[i].ob_y;
    }
    return Point{x_ + x + tree[object].ob_width / 2, y_ + y + tree[object].ob_height / 2};
  }

 private:
  static int parent(const OBJECT* tree, int object) {
    int i = object;
    for (int steps = 0; steps < 1000; ++steps) {
      const int next = tree[i].ob_next;
      if (next < 0) return 0;
      if (tree[next].ob_tail == i) return next;
      i = next;
    }
    return 0;
  }
  LoadedResource resource_;
  int x_ = 0, y_ = 0;
};

// A picture that takes a while to translate: polylines and filled areas of
// 64 vertices by turns, so that the status text changes with every record
// (a record of the call already shown is not drawn again).
void write_big_picture(const std::string& path, int records) {
  std::string description = "header ndc=2\n";
  for (int r = 0; r < records; ++r) {
    description += r % 2 ? "v_fillarea pts" : "v_pline pts";
    for (int k = 0; k < 128; ++k) description += " " + std::to_string((k * 97 + r * 13) % 32768);
    description += "\n";
  }
  description += "end\n";
  gemkit_test::write_file(path, build_metafile(description));
}

TEST(GravolinWindow, TranslatesPicksStopsAndQuitsWithRealInput) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  aes_window::XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;

  Folder folder("window");
  const std::string picture = folder.picture();
  write_big_picture(folder.file("BIG.GEM"), 60000);
  Program program(folder, {picture});
  ASSERT_TRUE(program.wait_for("form_do 1:")) << program.trace();
  // The window names the program and the metafile handed over at start.
  ASSERT_TRUE(x.find_window("GRAVOLIN - PIC.GEM", kScreenW, kScreenH, kWaitMs));
  Dialog dialog;
  ASSERT_TRUE(dialog.load(program.trace())) << program.trace();
  x.move(5, 5);
  x.pause(200);
  auto click = [&](int object) {
    const Point p = dialog.centre(object);
    x.click(p.x, p.y);
    x.pause(150);
  };

  // Pascal, header words as comments, a name of the user's own.
  click(6);
  click(9);
  x.key("Escape");
  x.type("house");
  x.pause(150);
  click(17);
  ASSERT_TRUE(program.wait_for("form_dial start", 2)) << program.trace();
  EXPECT_TRUE(read(folder.file("PIC.PAS")) ==
              mf2src_output(picture, {"--kind", "pascal", "--header", "comments", "--name", "house"}))
      << program.trace();

  // The big picture, picked in the item selector by its name, in C.
  click(1);
  ASSERT_TRUE(program.wait_for("fsel_input path")) << program.trace();
  x.pause(300);
  x.type("BIG.GEM");
  x.key("Return");
  ASSERT_TRUE(program.wait_for("fsel_input OK")) << program.trace();
  ASSERT_TRUE(program.wait_for("form_do 1:\"BIG.GEM\"")) << program.trace();
  EXPECT_TRUE(x.titled("GRAVOLIN - BIG.GEM", kWaitMs)) << x.title();
  x.pause(200);
  click(5);
  click(10);
  click(17);
  ASSERT_TRUE(program.wait_for("form_do exit 17", 2)) << program.trace();
  // Stopped while it works, once its first block of text is on the file
  // (a fixed wait is too short on a slow or sanitizer build): the button
  // held on the quit object.
  for (int waited = 0; waited < kWaitMs; waited += 50) {
    std::error_code size_error;
    const auto written = std::filesystem::file_size(folder.file("BIG.C"), size_error);
    if (!size_error && written > 4000) break;
    x.pause(50);
  }
  const Point quit = dialog.centre(19);
  x.move(quit.x, quit.y);
  x.pause(50);
  x.press();
  x.pause(200);
  x.release();
  ASSERT_TRUE(program.wait_for("form_dial start", 4)) << "the dialog comes back\n" << program.trace();
  EXPECT_FALSE(program.exited()) << "the stop did not quit";
  const std::string big = read(folder.file("BIG.C"));
  const std::string full_start = mf2src_output(folder.file("BIG.GEM"), {}).substr(0, 4000);
  ASSERT_GT(big.size(), 4000u);
  EXPECT_TRUE(big.substr(0, 4000) == full_start);
  EXPECT_EQ(big.substr(big.size() - 7), "\r\n}\r\n\r\n") << "the procedure's end";

  // Stopped again with a quick click, its press and release close enough
  // to come between two polls: a stop, not a quit once the work is done.
  click(17);
  ASSERT_TRUE(program.wait_for("form_do exit 17", 3)) << program.trace();
  x.pause(300);
  x.move(quit.x, quit.y);
  x.press();
  x.release();
  ASSERT_TRUE(program.wait_for("form_dial start", 5)) << "the dialog comes back\n" << program.trace();
  x.pause(300);
  EXPECT_FALSE(program.exited()) << "the click stopped the translation and did not quit\n"
                                 << program.trace();
  EXPECT_LT(read(folder.file("BIG.C")).size(), mf2src_output(folder.file("BIG.GEM"), {}).size());

  click(19);
  EXPECT_EQ(program.wait_exit(), 0);
  EXPECT_EQ(program.trace().substr(program.trace().rfind("form_do exit")), "form_do exit 19\n");
}

}  // namespace

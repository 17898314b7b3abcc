// A GEM program in a real window, driven by real X input (XTest): the
// translator's dialog (as first laid out) edited with the keyboard and the mouse, a button held
// and taken off, the window resized, alerts answered by a click and by the
// keypad's Enter, the item selector used with double clicks, the close box,
// the slider and arrow, Tab, Shift-Tab, Esc, Backspace, typing and Cancel,
// and keys with Alt and Ctrl. Checked on what the program prints, on the
// trace of what the user saw and on pixels of the window.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <thread>

#include "dos/dos.h"
#include "tests/aes_window/screen_layout.h"
#include "tests/aes_window/x_input.h"
#include "tests/support/background_program.h"
#include "tests/support/test_files.h"

namespace {

using aes_window::cells;
using aes_window::Rect;
using aes_window::XInput;

constexpr int kScreenW = 560, kScreenH = 440;  // twice as large fits a 1280x1024 display
constexpr int kWaitMs = 20000;
constexpr std::chrono::milliseconds kWait{kWaitMs};

// The demo program, started in the background with its output in files.
class Demo {
 public:
  Demo(const std::vector<std::string>& args, const std::vector<std::string>& env)
      : out_(gemkit_test::scratch_path("demo.out")),
        err_(gemkit_test::scratch_path("demo.err")),
        program_(std::string(GEMKIT_BINARY_DIR) + "/tests/aes_window/window_demo",
                 {args, env, "", out_, err_}) {}
  std::string out() const { return gemkit_test::read_file(out_); }
  std::string err() const { return gemkit_test::read_file(err_); }

  // Waits until the program has printed `line` for the `nth` time (from 1).
  bool wait_for(const std::string& line, int nth = 1) {
    return program_.wait_until(
        [&] {
          std::istringstream in(out());
          int seen = 0;
          for (std::string l; std::getline(in, l);)
            if (l == line && ++seen == nth) return true;
          return false;
        },
        kWait);
  }
  // Waits for the program to end; its status, or -1 when it does not.
  int wait_exit() { return program_.wait_exit(kWait); }

 private:
  std::string out_, err_;
  gemkit_test::BackgroundProgram program_;
};

// The dialog's objects as the program printed them: "object N X Y W H".
std::map<int, Rect> objects(const std::string& out) {
  std::map<int, Rect> found;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string word;
    int n;
    Rect r;
    if (words >> word && word == "object" && words >> n >> r.x >> r.y >> r.w >> r.h)
      found.emplace(n, r);  // the first dialog's; the second is at the same place
  }
  return found;
}

std::string upper(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return s;
}

bool contains(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

TEST(RealWindow, DialogAlertsAndItemSelectorWithMouseAndKeyboard) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the test suite runs under Xvfb)";
  XInput x;
  std::string why;
  ASSERT_TRUE(x.ok(&why)) << why;

  // A folder tree for the item selector.
  std::string root = gemkit_test::scratch_path("tree");
  ASSERT_EQ(mkdir(root.c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "/docs").c_str(), 0755), 0);
  gemkit_test::write_file(root + "/a.gem", "");
  gemkit_test::write_file(root + "/b.txt", "");
  gemkit_test::write_file(root + "/docs/pic.gem", "");
  gemkit_test::write_file(root + "/docs/notes.txt", "");
  for (const char* name : {"f01", "f02", "f03", "f04", "f05", "f06", "f07", "f08", "f09", "f10",
                           "f11", "f12"})
    gemkit_test::write_file(root + "/" + name + ".txt", "");
  std::string dos_root = upper(host_path_to_dos(root));
  std::string trace_file = gemkit_test::scratch_path("window.trace");

  Demo demo({std::string(GEMKIT_BINARY_DIR) + "/tests/aes_window/WINDOW.RSC", dos_root + "\\*.*"},
            {"GEM_DISPLAY=window", "GEM_SCREEN=" + std::to_string(kScreenW) + "x" +
                                       std::to_string(kScreenH),
             "GEM_TRACE=" + trace_file});
  ASSERT_TRUE(demo.wait_for("form_do ready")) << demo.out() << demo.err();
  ASSERT_TRUE(x.find_window("window_demo", kScreenW, kScreenH, kWaitMs));
  std::printf("the window shows the screen at scale %d\n", x.scale());
  std::map<int, Rect> dialog = objects(demo.out());
  ASSERT_EQ(dialog.size(), 22u) << demo.out();
  x.move(5, 5);
  x.pause(200);

  // The dialog: the cursor starts in the procedure name (16). Type, clear
  // with Esc, type again and mend it with Home, Delete, End and Left; pick "None" then "Comments" of the header group
  // with the mouse; Return takes the default, Translate (17).
  x.type("Wrong");
  x.key("Escape");
  x.type("xdraw_Hoe");
  x.key("Home");
  x.key("Delete");
  x.key("End");
  x.key("Left");
  x.type("us");
  x.click(dialog[11].cx(), dialog[11].cy());
  x.pause(400);
  x.click(dialog[9].cx(), dialog[9].cy());
  // The window shows it: "Comments" filled black, "None" white again (a
  // corner inside each button, away from the pointer).
  EXPECT_TRUE(x.shows(dialog[9].x + 2, dialog[9].y + 2, 0x000000u, kWaitMs))
      << std::hex << x.shown(dialog[9].x + 2, dialog[9].y + 2);
  EXPECT_TRUE(x.shows(dialog[11].x + 2, dialog[11].y + 2, 0xFFFFFFu, kWaitMs))
      << std::hex << x.shown(dialog[11].x + 2, dialog[11].y + 2);
  x.key("Return");
  ASSERT_TRUE(demo.wait_for("form_do 17")) << demo.out() << demo.err();
  EXPECT_TRUE(contains(demo.out(), "field \"draw_House\"\nselected 5 9 15 17\n")) << demo.out();

  // The user makes the window smaller: the screen is shown at scale 1 with
  // borders, and the pointer still lands on the right pixels.
  ASSERT_TRUE(x.resize(kScreenW + 50, kScreenH + 30, kWaitMs));
  ASSERT_EQ(x.scale(), 1);

  // Again: a press on Quit (19) taken off it before the release does
  // nothing; a double click on the touch-exit radio button "Pascal" (6)
  // ends the form at its first press, with the double-click bit.
  ASSERT_TRUE(demo.wait_for("form_do ready", 2)) << demo.out();
  x.pause(200);
  x.move(dialog[19].cx(), dialog[19].cy());
  x.press();
  EXPECT_TRUE(x.shows(dialog[19].x + 3, dialog[19].y + 3, 0x000000u, kWaitMs))
      << "Quit shows pressed";
  x.move(5, 5);
  EXPECT_TRUE(x.shows(dialog[19].x + 3, dialog[19].y + 3, 0xFFFFFFu, kWaitMs))
      << "and no longer";
  x.release();
  x.pause(400);
  x.double_click(dialog[6].cx(), dialog[6].cy());
  ASSERT_TRUE(demo.wait_for("form_do " + std::to_string(0x8000 | 6))) << demo.out() << demo.err();
  EXPECT_TRUE(contains(demo.out(), "field \"draw_House\"\nselected 6 9 15\n")) << demo.out();

  // The first alert: 20-character lines beside the icon, buttons of 7 + 2
  // columns at column 8 + 20 + 2, rows 1, 3, 5; 41 x 7 cells. Click "Discard".
  Rect alert = aes_window::centred(kScreenW, kScreenH, 41, 7);
  ASSERT_TRUE(demo.wait_for("alert ready")) << demo.out();
  x.pause(300);
  Rect discard = cells(alert, 30, 3, 9, 1);
  x.click(discard.cx(), discard.cy());
  ASSERT_TRUE(demo.wait_for("alert 2")) << demo.out() << demo.err();
  // The second: the keypad's Enter takes its default, the third button.
  ASSERT_TRUE(demo.wait_for("alert ready", 2)) << demo.out();
  x.pause(300);
  x.key("KP_Enter");
  ASSERT_TRUE(demo.wait_for("alert 3")) << demo.out() << demo.err();

  // The item selector.
  aes_window::ItemSelector fsel = aes_window::item_selector(kScreenW, kScreenH);
  Rect list = fsel.list;
  Rect closer = fsel.closer;
  auto entry = [&](int row) { return fsel.entry(row); };
  ASSERT_TRUE(demo.wait_for("fsel ready")) << demo.out();
  x.pause(400);
  x.double_click(entry(0).cx(), entry(0).cy());  // DOCS, the only folder, first
  x.pause(500);
  x.click(closer.cx(), closer.cy());  // back up
  x.pause(500);
  x.double_click(entry(0).cx(), entry(0).cy());  // DOCS again
  x.pause(500);
  // Shift-Tab to the directory line, "*.*" becomes "*.GEM"; Return reads it.
  x.key("Tab", true);
  x.key("BackSpace");
  x.key("BackSpace");
  x.key("BackSpace");
  x.type("*.gem");
  x.key("Return");
  x.pause(500);
  x.double_click(entry(0).cx(), entry(0).cy());  // PIC.GEM, the only match
  std::string docs = dos_root + "\\DOCS\\";
  ASSERT_TRUE(demo.wait_for("fsel 1 button 1 path \"" + docs + "*.GEM\" file \"PIC.GEM\""))
      << demo.out() << demo.err();

  // Again: 15 entries (DOCS, A.GEM, B.TXT, F01..F12.TXT), 9 shown. Drag the
  // slider to the bottom (entries 6..14 shown), one line up with the arrow,
  // and double-click the last row: entry 13, F11.TXT.
  Rect track = cells(list, 24, 2, 2, 8);
  Rect up_arrow = cells(list, 24, 1, 2, 1);
  ASSERT_TRUE(demo.wait_for("fsel ready", 2)) << demo.out();
  x.pause(400);
  x.move(track.cx(), track.y + 20);
  x.press();
  for (int dy = 10; dy <= 200; dy += 10) {
    x.move(track.cx(), track.y + 20 + dy);
    x.pause(10);
  }
  x.release();
  x.pause(400);
  x.click(up_arrow.cx(), up_arrow.cy());
  x.pause(400);
  x.double_click(entry(8).cx(), entry(8).cy());
  ASSERT_TRUE(demo.wait_for("fsel 1 button 1 path \"" + dos_root + "\\*.*\" file \"F11.TXT\""))
      << demo.out() << demo.err();

  // Once more: Shift-Tab and Tab, type a name, clear it with Esc, type another ("." jumps to
  // the extension), and leave with Cancel: the name comes back all the same.
  Rect cancel = fsel.cancel;
  ASSERT_TRUE(demo.wait_for("fsel ready", 3)) << demo.out();
  x.pause(400);
  x.key("Tab", true);  // to the directory line and back with Tab
  x.key("Tab");
  x.type("junk");
  x.key("Escape");
  x.type("new.txt");
  x.click(cancel.cx(), cancel.cy());

  // Keys with Alt and Ctrl, the keypad's grey minus and plus (Num Lock
  // off), a shifted letter: one key word each, as the PC's BIOS gives them.
  ASSERT_TRUE(demo.wait_for("keys ready")) << demo.out() << demo.err();
  x.pause(200);
  x.key_with("Alt_L", "x");
  x.key_with("Control_L", "c");
  x.key("KP_Subtract");
  x.key("KP_Add");
  x.key("a", true);
  x.key("Escape");
  ASSERT_EQ(demo.wait_exit(), 0) << demo.out() << demo.err();
  EXPECT_TRUE(contains(demo.out(),
                       "keys ready\nkey 2D00\nkey 2E03\nkey 4A2D\nkey 4E2B\nkey 1E41\nkey 011B\n"))
      << demo.out();
  EXPECT_TRUE(contains(demo.out(), "fsel 1 button 0 path \"" + dos_root + "\\*.*\" file \"NEW.TXT\""))
      << demo.out();
  std::string trace = gemkit_test::read_file(trace_file);
  for (const std::string& line :
       {std::string("form_do exit 17\n"), std::string("form_do exit 6 double-click\n"),
        std::string("alert answer 2 \"Discard\"\n"), std::string("alert answer 3 \"Three\"\n"),
        "fsel_input OK path \"" + docs + "*.GEM\" file \"PIC.GEM\"\n",
        "fsel_input Cancel path \"" + dos_root + "\\*.*\" file \"NEW.TXT\"\n"})
    EXPECT_TRUE(contains(trace, line)) << line << " in\n" << trace;
}

}  // namespace

// The input queue played from a script in a headless runtime: order of
// events, mouse state, the virtual clock, registered commands, snapshots,
// and the stop when the script runs out.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "runtime/runtime.h"
#include "runtime/screen/backend.h"
#include "runtime/screen/input.h"
#include "runtime/screen/screen.h"
#include "tests/support/headless_runtime.h"
#include "tests/support/png_reader.h"

using namespace gemrt;

namespace {

// Gives each test a folder of its own and a runtime that plays a script written there. A test
// opens the runtime with its script, then takes events or polls the mouse, and the script moves on
// through those calls. Commands can be registered before the runtime is opened and are still known
// when the script reaches them.
class HeadlessScript : public ::testing::Test {
 protected:
  void SetUp() override {
    // Forked death tests: the child carries on with this test's files.
    GTEST_FLAG_SET(death_test_style, "fast");
    // The process id and the test's name keep tests that run at the same time out of each other's
    // files.
    dir_ = std::filesystem::temp_directory_path() /
           ("screen_input_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  // The runtime is closed first, while the folder with its script and pictures still exists.
  void TearDown() override {
    runtime_close();
    std::filesystem::remove_all(dir_);
  }

  std::string file(const std::string& name) { return (dir_ / name).string(); }

  // Opens a headless 640x480 runtime that plays `script`.
  void open(const std::string& script, const std::string& snapshot = "") {
    std::string path = file("input.script");
    // The stream is a temporary, closed at the end of this statement, so the script is complete on
    // disk before the runtime reads it.
    std::ofstream(path) << script;
    RuntimeConfig config;
    config.script = path;
    config.snapshot = snapshot;
    // A failed ASSERT here leaves open() but not the test that called it.
    ASSERT_TRUE(gemkit_test::open_headless(config));
    ASSERT_TRUE(runtime_headless());
  }

  std::filesystem::path dir_;
};

}  // namespace

TEST_F(HeadlessScript, EventsComeInOrderAndTheMouseFollows) {
  // The two clicks give a press and a release each, so the script holds six events. The last
  // position lies outside the 640x480 screen on purpose.
  open("move 10 20\nkey Esc\nclick 30 40 right\nclick 5000 6000\n");
  InputEvent e = input_wait();
  EXPECT_EQ(e.kind, InputEvent::MouseMove);
  EXPECT_EQ(e.x, 10);
  EXPECT_EQ(e.y, 20);
  e = input_wait();
  EXPECT_EQ(e.kind, InputEvent::Key);
  // The scan code is in the high byte and the ASCII code in the low one: 01 and 1B for Esc.
  EXPECT_EQ(e.key, 0x011B);
  EXPECT_EQ(e.x, 10) << "a key event carries where the mouse is";
  EXPECT_EQ(e.y, 20);
  e = input_wait();
  EXPECT_EQ(e.kind, InputEvent::ButtonDown);
  // Buttons are a bit mask, in which the right button is 2. The event and the mouse state must
  // agree as soon as the press is taken.
  EXPECT_EQ(e.buttons, 2);
  EXPECT_EQ(input_mouse().buttons, 2);
  EXPECT_EQ(input_mouse().x, 30);
  e = input_wait();
  EXPECT_EQ(e.kind, InputEvent::ButtonUp);
  EXPECT_EQ(input_mouse().buttons, 0);
  e = input_wait();
  // 5000 and 6000 are brought back to the last column and row, 639 and 479.
  EXPECT_EQ(e.x, 639) << "positions stay on the screen";
  EXPECT_EQ(e.y, 479);
}

// The clock moves by what the script says and not by real time, so exact values can be expected.
// Each line with events comes 1000 ms after what went before it, a wait adds its own length, and
// the presses of a double click are 80 ms apart.
TEST_F(HeadlessScript, VirtualClockAdvancesByLineGapsClickGapsAndWaits) {
  open("key a\nwait 500\nclick 1 1 double\n");
  EXPECT_EQ(input_clock_ms(), 0u);
  input_wait();
  EXPECT_EQ(input_clock_ms(), 1000u);
  InputEvent e = input_wait();
  // An untimed wait hands the script's wait to the program as a Timer event of that length.
  EXPECT_EQ(e.kind, InputEvent::Timer);
  EXPECT_EQ(e.milliseconds, 500);
  EXPECT_EQ(input_clock_ms(), 1500u);
  uint64_t presses[2];
  int n = 0;
  // The double click is four events: press, release, press, release. The clock is read at each
  // press.
  for (int i = 0; i < 4; ++i) {
    e = input_wait();
    if (e.kind == InputEvent::ButtonDown) presses[n++] = input_clock_ms();
  }
  ASSERT_EQ(n, 2);
  // 1500 after the wait and 1000 for the new line make 2500; the second press follows at 2580.
  EXPECT_EQ(presses[0], 2500u);
  EXPECT_EQ(presses[1], 2580u);
}

TEST_F(HeadlessScript, TimedWaitsTakeScriptWaitsAsTimeAndLetTimePassWhenIdle) {
  open("wait 300\nkey b\n");
  InputEvent e;
  EXPECT_FALSE(input_wait_timeout(e, 100)) << "the script's wait is longer than the timeout";
  // The rest of the script's wait passes inside this call, and the key comes back instead of a
  // Timer event.
  EXPECT_TRUE(input_wait_timeout(e, 5000));
  EXPECT_EQ(e.key, 0x3062);
  uint64_t before = input_clock_ms();
  // The script has nothing left here, yet a timed wait does not stop the program at once: it
  // returns false after moving the clock by its full 250 ms.
  EXPECT_FALSE(input_wait_timeout(e, 250));
  EXPECT_EQ(input_clock_ms(), before + 250);
  input_sleep(40);
  EXPECT_EQ(input_clock_ms(), before + 290);
}

// input_mouse() is the state after the events the program has taken, while input_mouse_now() also
// counts those still queued. Here the press is taken and the release is queued, so the first says
// 1 and the second 0.
TEST_F(HeadlessScript, MouseNowLooksAheadOfTheEventsNotYetTaken) {
  open("press 30 40\nkey a\n");
  InputEvent down = input_wait();
  ASSERT_EQ(down.kind, InputEvent::ButtonDown);
  InputEvent up;
  up.kind = InputEvent::ButtonUp;
  up.x = 50;
  up.y = 60;
  input_push(up);
  EXPECT_EQ(input_mouse().buttons, 1) << "taken so far: the press";
  MouseState now = input_mouse_now();
  EXPECT_EQ(now.buttons, 0);
  EXPECT_EQ(now.x, 50);
  EXPECT_EQ(input_wait().kind, InputEvent::ButtonUp) << "nothing was taken";
  // The pushed release comes ahead of the script line that has not been played yet.
  EXPECT_EQ(input_wait().key, 0x1E61);
}

// Clicks pressed and released between two polls (all their events queued):
// the next poll sees the first press not yet taken; a poll that follows
// with no event taken meanwhile looks past it, so that a program polling
// for the buttons to come up is not held by a click it has not taken.
TEST_F(HeadlessScript, MouseNowSeesEachQuickClickOnceUntilAnEventIsTaken) {
  // The key is the script's one line and stays unplayed until the pushed clicks are used up, so it
  // marks the end of the queue.
  open("key a\n");
  auto button = [](InputEvent::Kind kind, int x, int y) {
    InputEvent e;
    e.kind = kind;
    e.x = x;
    e.y = y;
    // An event carries the buttons held after it: 1 for the press and 0 for the release.
    e.buttons = kind == InputEvent::ButtonDown ? 1 : 0;
    input_push(e);
  };
  button(InputEvent::ButtonDown, 30, 40);
  button(InputEvent::ButtonUp, 30, 40);
  button(InputEvent::ButtonDown, 50, 60);
  button(InputEvent::ButtonUp, 50, 60);
  const MouseState first = input_mouse_now();
  EXPECT_EQ(first.buttons, 1);
  EXPECT_EQ(first.x, 30);
  EXPECT_EQ(first.y, 40);
  // With no event taken since the last poll, the state comes from the end of the queue, the second
  // release, and the second press is not reported yet.
  EXPECT_EQ(input_mouse_now().buttons, 0) << "once: the last event queued is a release";
  EXPECT_EQ(input_mouse_now().buttons, 0);
  ASSERT_EQ(input_wait().kind, InputEvent::ButtonDown);
  // Taking the first press allows one more look at a queued press. The nearest is now the one at
  // 50, which the next poll passes over again.
  const MouseState second = input_mouse_now();
  EXPECT_EQ(second.buttons, 1) << "an event taken: the next press is seen";
  EXPECT_EQ(second.x, 50);
  EXPECT_EQ(input_mouse_now().buttons, 0);
  ASSERT_EQ(input_wait().kind, InputEvent::ButtonUp);
  // Taking the first release renews that look, and the second press still lies ahead in the queue.
  EXPECT_EQ(input_mouse_now().buttons, 1) << "not yet taken, so seen again";
  ASSERT_EQ(input_wait().kind, InputEvent::ButtonDown);
  ASSERT_EQ(input_wait().kind, InputEvent::ButtonUp);
  // Both clicks are taken, so no queued press is left to report.
  EXPECT_EQ(input_mouse_now().buttons, 0);
  EXPECT_EQ(input_wait().key, 0x1E61);
}

TEST_F(HeadlessScript, PollsLinePlaysTheNextLinesAtTheNthPollOfAWorkingProgram) {
  std::string shot = file("during.png");
  // Each polls line holds back what follows it: the first the snap and the press, the second the
  // release and the last key.
  open("key a\npolls 3\nsnap " + shot + "\npress 30 40\npolls 2\nrelease 30 40\nkey b\n");
  EXPECT_EQ(input_wait().key, 0x1E61);
  EXPECT_EQ(input_mouse_now().buttons, 0);
  EXPECT_EQ(input_mouse_now().buttons, 0);
  EXPECT_FALSE(std::filesystem::exists(shot)) << "two polls of three";
  // The third poll plays on through the snap, which makes no event, up to the press, and already
  // returns that press.
  MouseState third = input_mouse_now();
  EXPECT_TRUE(std::filesystem::exists(shot)) << "the snap after the polls is played at the third";
  EXPECT_EQ(third.buttons, 1) << "and the line with events after it";
  EXPECT_EQ(third.x, 30);
  EXPECT_EQ(input_mouse_now().buttons, 1) << "the next polls line holds the release back";
  // A program that waits instead of polling: the polls it was to make pass.
  EXPECT_EQ(input_wait().kind, InputEvent::ButtonDown);
  // An untimed wait goes past the second polls line although one of its two polls had been made;
  // otherwise it would wait for a poll that cannot come.
  EXPECT_EQ(input_wait().kind, InputEvent::ButtonUp);
  EXPECT_EQ(input_wait().key, 0x3062);
}

TEST_F(HeadlessScript, AWaitWithATimeOutIsOnePollAndDoesNotPassAPollsLine) {
  open("polls 2\nkey a\n");
  InputEvent e;
  // The call counts as a poll and still lets its 100 ms pass, so a program that loops on timed
  // waits gets on in the script.
  EXPECT_FALSE(input_wait_timeout(e, 100)) << "the first poll: the key is held back";
  EXPECT_EQ(input_clock_ms(), 100u);
  EXPECT_TRUE(input_wait_timeout(e, 100)) << "the second plays it";
  EXPECT_EQ(e.key, 0x1E61);
}

TEST_F(HeadlessScript, UngetPutsAnEventFirstAndPushAppends) {
  open("key x\n");
  InputEvent first = input_wait();
  InputEvent pushed;
  pushed.kind = InputEvent::Key;
  pushed.key = 0x1C0D;
  input_push(pushed);
  // The key given back goes ahead of the one pushed before it, so it is returned first.
  input_unget(first);
  EXPECT_EQ(input_wait().key, first.key);
  EXPECT_EQ(input_wait().key, 0x1C0D);
  InputEvent none;
  // A poll with the queue empty and the script played out says no and lets the program go on,
  // unlike an untimed wait, which stops it.
  EXPECT_FALSE(input_poll(none));
}

TEST_F(HeadlessScript, EventsGivenBackTakeTheirMouseStateBack) {
  open("move 10 20\npress 30 40\nrelease 30 40\n");
  InputEvent move = input_wait();
  InputEvent press = input_wait();
  InputEvent release = input_wait();
  EXPECT_EQ(input_mouse().buttons, 0);
  // Events are given back in the reverse of the order they were taken, since each goes to the
  // front: the release first, then the press, so that the press is next again.
  input_unget(release);
  input_unget(press);
  // With both given back, the state is the one after the move, position and buttons alike.
  MouseState back = input_mouse();
  EXPECT_EQ(back.x, 10);
  EXPECT_EQ(back.y, 20);
  EXPECT_EQ(back.buttons, 0);
  int px = 0, py = 0;
  // The pointer's position is kept apart from that state and does not go back with the events.
  input_pointer(px, py);
  EXPECT_EQ(px, 30) << "the pointer stays where the mouse last was";
  EXPECT_EQ(input_wait().kind, InputEvent::ButtonDown);
  EXPECT_EQ(input_mouse().buttons, 1);
  EXPECT_EQ(input_mouse().x, 30);
  (void)move;
}

TEST_F(HeadlessScript, RegisteredCommandRunsWhenTheProgramAsksForInput) {
  std::vector<std::string> seen_words;
  uint8_t seen_pixel = 0;
  // The handler gets the line's words, the command itself first. It returns true for success and
  // may push events, which the wait in progress then delivers.
  input_register_script_command("probe", [&](const std::vector<std::string>& words, std::string&) {
    seen_words = words;
    seen_pixel = screen().at(3, 3);
    InputEvent e;
    e.kind = InputEvent::ButtonDown;
    e.x = 7;
    e.y = 8;
    e.buttons = 1;
    input_push(e);
    return true;
  });
  open("key a\nPROBE 12 \"two words\"\n");
  input_wait();
  screen().at(3, 3) = 9;  // drawn after the first event, before the next wait
  InputEvent e = input_wait();
  EXPECT_EQ(seen_pixel, 9) << "the handler sees what is on screen when the program waits";
  ASSERT_EQ(seen_words.size(), 3u);
  // The command was written PROBE in the script: it is matched without regard to case and passed
  // on in lower case.
  EXPECT_EQ(seen_words[0], "probe");
  // The quotes are gone and the blank inside them did not split the word.
  EXPECT_EQ(seen_words[2], "two words");
  EXPECT_EQ(e.kind, InputEvent::ButtonDown);
  EXPECT_EQ(input_mouse().x, 7);
}

TEST_F(HeadlessScript, FailingOrUnknownCommandStopsNamingFileAndLine) {
  input_register_script_command("refuse", [](const std::vector<std::string>&, std::string& error) {
    error = "no such object";
    return false;
  });
  open("key a\nrefuse 3\nnosuch 1\n");
  input_wait();
  EXPECT_EXIT(input_wait(), ::testing::ExitedWithCode(1), "input.script:2: refuse: no such object");
  input_register_script_command("refuse", [](const std::vector<std::string>&, std::string&) {
    return true;
  });
  // An unknown command is found when its line is reached and not when the script is opened, since
  // open() accepted this script.
  EXPECT_EXIT(input_wait(), ::testing::ExitedWithCode(1), "input.script:3: unknown command 'nosuch'");
}

TEST_F(HeadlessScript, SnapWritesTheScreenAsItIsWhenReached) {
  std::string snap = file("mid.png");
  open("snap \"" + snap + "\"\nkey a\n");
  screen().clear(screen().pixel_for_index(2));
  // This wait plays the snap on its way to the key, while the screen is still red. The black drawn
  // afterwards must not be in the picture.
  input_wait();
  screen().clear(screen().pixel_for_index(1));
  RgbImage image;
  std::string error;
  ASSERT_TRUE(read_png(snap, image, error)) << error;
  EXPECT_EQ(image.width, 640);
  EXPECT_EQ(image.at(320, 240), 0xFF0000u);
}

TEST_F(HeadlessScript, RunningOutStopsWithAMessageAndTheSnapshot) {
  std::string snapshot = file("end.png");
  open("key a\n", snapshot);
  input_wait();
  // Drawn after the last event, so the blue pixel below proves that the picture is taken at the
  // stop. The child writes the file and the parent reads it.
  screen().clear(screen().pixel_for_index(4));
  EXPECT_EXIT(input_wait(), ::testing::ExitedWithCode(1),
              "input.script: the input script has run out while the program waits for input");
  RgbImage image;
  std::string error;
  ASSERT_TRUE(read_png(snapshot, image, error)) << "the stopped program's screen is kept: " << error;
  EXPECT_EQ(image.at(0, 0), 0x0000FFu);
}

TEST_F(HeadlessScript, IdleTimedWaitsAfterTheScriptStopOnceAMinuteHasPassed) {
  open("");
  InputEvent e;
  EXPECT_EXIT(
      {
        for (int i = 0; i < 100000; ++i) input_wait_timeout(e, 0);
      },
      ::testing::ExitedWithCode(1), "has run out");
}

TEST(RuntimeConfig, SettingsAreReadAndBadOnesRefused) {
  struct Case {
    const char* name;
    const char* value;
    bool good;
  } cases[] = {
      {"GEM_SCREEN", "800x600", true},   {"GEM_SCREEN", "1024X768", true},
      {"GEM_SCREEN", "800", false},      {"GEM_SCREEN", "10x10", false},
      {"GEM_SCREEN", "x480", false},     {"GEM_SCREEN", "640x480x16", false},
      {"GEM_SCREEN", "99999x480", false}, {"GEM_SCREEN", "-640x480", false},
      {"GEM_DISPLAY", "Headless", true}, {"GEM_DISPLAY", "window", true},
      {"GEM_DISPLAY", "tv", false},
  };
  // Each variable is removed again before the checks, so that one case cannot affect the next.
  // Upper case is accepted in the X of a size and in the display's name.
  for (const Case& c : cases) {
    ::setenv(c.name, c.value, 1);
    RuntimeConfig config;
    std::string error;
    bool ok = runtime_config_from_env(config, &error);
    ::unsetenv(c.name);
    EXPECT_EQ(ok, c.good) << c.name << "=" << c.value;
    if (!ok) {
      // The message must repeat the setting as the user wrote it, name and value.
      EXPECT_NE(error.find(std::string(c.name) + "=" + c.value), std::string::npos) << error;
    }
  }
  ::setenv("GEM_SCREEN", "800x600", 1);
  ::setenv("GEM_DISPLAY", "headless", 1);
  ::setenv("GEM_SCRIPT", "s.txt", 1);
  ::setenv("GEM_SNAPSHOT", "p.png", 1);
  ::setenv("GEM_TRACE", "t.txt", 1);
  RuntimeConfig config;
  std::string error;
  ASSERT_TRUE(runtime_config_from_env(config, &error)) << error;
  for (const char* name : {"GEM_SCREEN", "GEM_DISPLAY", "GEM_SCRIPT", "GEM_SNAPSHOT", "GEM_TRACE"}) {
    ::unsetenv(name);
  }
  EXPECT_EQ(config.width, 800);
  EXPECT_EQ(config.height, 600);
  EXPECT_EQ(config.display, RuntimeConfig::Display::Headless);
  EXPECT_EQ(config.script, "s.txt");
  EXPECT_EQ(config.snapshot, "p.png");
  EXPECT_EQ(config.trace, "t.txt");
  EXPECT_TRUE(runtime_can_start(config));
  // The same settings without a script: reading them is no error, but a headless run would have no
  // source of input.
  config.script.clear();
  EXPECT_FALSE(runtime_can_start(config)) << "headless without a script cannot run a GEM program";
}

TEST(Runtime, HeadlessWithoutScriptOpensForDrawingAndStopsOnInput) {
  // This style runs the test program anew for the child, which repeats the test from its start up
  // to the checked statement.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  RuntimeConfig config;
  config.display = RuntimeConfig::Display::Headless;
  config.width = 320;
  config.height = 200;
  std::string error;
  ASSERT_TRUE(runtime_open(config, &error)) << error;
  EXPECT_EQ(screen().width(), 320);
  // The mouse starts in the middle of the screen: 160 of 320.
  EXPECT_EQ(input_mouse().x, 160);
  EXPECT_EXIT(input_wait(), ::testing::ExitedWithCode(1), "no input script");
  runtime_close();
  EXPECT_FALSE(runtime_is_open());
}

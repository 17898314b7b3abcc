// The event calls under a script.
#include <gtest/gtest.h>

#include "tests/support/aes_session.h"

namespace {

TEST(Events, KeybdGivesScanCodeAndCharacter) {
  aes_test::Session session("key esc\ntype A\nclick 10 10\nkey ctrl-c\n", "evnt_keybd");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(UWORD(evnt_keybd()), 0x011B);
  // The high byte is the scan code, 0x1E for the A key, and the low byte is the character 0x41.
  EXPECT_EQ(UWORD(evnt_keybd()), 0x1E41);
  EXPECT_EQ(UWORD(evnt_keybd()), 0x2E03);  // the click in between is passed over
}

TEST(Events, ButtonCountsClicksWithinTheDoubleClickTime) {
  aes_test::Session session("click 30 40 double\nclick 50 60\nclick 70 80\n", "evnt_button");
  ASSERT_TRUE(session.ok()) << session.error();
  WORD x = 0, y = 0, button = -1, keys = -1;
  EXPECT_EQ(evnt_button(2, 1, 1, &x, &y, &button, &keys), 2);
  EXPECT_EQ(x, 30);
  EXPECT_EQ(y, 40);
  // Waiting for button state 0 succeeds immediately because the button is already up. It must not
  // use up the next script line, which the x of 50 below confirms.
  EXPECT_EQ(evnt_button(1, 1, 0, &x, &y, &button, &keys), 1);  // released: at once
  EXPECT_EQ(button, 0);
  // Separate script lines are a second apart: two single clicks.
  EXPECT_EQ(evnt_button(2, 1, 1, &x, &y, &button, &keys), 1);
  EXPECT_EQ(x, 50);
  EXPECT_EQ(evnt_button(2, 1, 1, &x, &y, &button, &keys), 1);
  EXPECT_EQ(x, 70);
}

TEST(Events, TimerPassesVirtualTime) {
  aes_test::Session session("", "evnt_timer");
  ASSERT_TRUE(session.ok()) << session.error();
  // The clock is virtual, so the difference can be checked exactly and the test does not really
  // wait 100 seconds.
  uint64_t before = gemrt::input_clock_ms();
  // The time is split into low and high words: 1 * 65536 + 0x86A0 (34464) = 100000. The cast is
  // needed because 0x86A0 does not fit a signed 16-bit WORD as a positive number.
  EXPECT_EQ(evnt_timer(WORD(0x86A0), 1), 1);  // 100000 ms
  EXPECT_EQ(gemrt::input_clock_ms() - before, 100000u);
}

}  // namespace

namespace {

TEST(ScriptCommands, ACommandThatDoesNotFitTheScreenStopsTheProgram) {
  // The threadsafe style runs each exit test in a freshly started process, so no session carries
  // over from one to the next.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The session is made inside the statement so that it lives in the child process. Waiting for a
  // key makes the script reach its first line, and the error must name the script and that line.
  EXPECT_EXIT(
      {
        aes_test::Session session("alert 1\n", "no_alert");
        evnt_keybd();
      },
      ::testing::ExitedWithCode(1), "no_alert.script:1: alert: no alert on screen");
  EXPECT_EXIT(
      {
        aes_test::Session session("object 1\n", "no_form");
        evnt_keybd();
      },
      ::testing::ExitedWithCode(1), "no_form.script:1: object: no form on screen");
  EXPECT_EXIT(
      {
        aes_test::Session session("fsel cancel\n", "no_fsel");
        evnt_keybd();
      },
      ::testing::ExitedWithCode(1), "no_fsel.script:1: fsel: no file selector on screen");
}

}  // namespace

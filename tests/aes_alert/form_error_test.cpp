// form_error: GEM's alert for each DOS error code, Cancel 1 and Retry 2.
#include <gtest/gtest.h>

#include <string>

#include "runtime/aes/form_alert.h"
#include "tests/support/aes_session.h"

namespace {

using gemrt::aes::form_error_text;
using gemrt::aes::parse_alert;

// Every text goes through parse_alert, so the checks see icon, lines and buttons as an alert would
// show them. Several codes share one message: 2, 3 and 18 all report a missing item, and 8, 10 and
// 11 all report memory.
TEST(FormError, EachCodeHasItsAlertWithCancelAndRetry) {
  struct Case {
    int code;
    int icon;
    const char* first_line;
  } cases[] = {
      {2, 2, "This application cannot find the"},
      {3, 2, "This application cannot find the"},
      {18, 2, "This application cannot find the"},
      {4, 1, "This application does not"},
      {5, 1, "An item with this name"},
      {15, 1, "The drive you specified"},
      {8, 1, "There is not enough memory"},
      {10, 1, "There is not enough memory"},
      {11, 1, "There is not enough memory"},
      {0, 3, "DOS error #0."},
      {19, 3, "DOS error #19."},
      {63, 3, "DOS error #63."},
  };
  for (const Case& c : cases) {
    // The assert on valid must come before lines.at(0), which throws when there are no lines.
    auto alert = parse_alert(form_error_text(c.code).c_str());
    ASSERT_TRUE(alert.valid) << c.code;
    EXPECT_EQ(alert.icon, c.icon) << c.code;
    EXPECT_EQ(alert.lines.at(0), c.first_line) << c.code;
    EXPECT_EQ(alert.buttons, (std::vector<std::string>{"Cancel", "Retry"})) << c.code;
  }
  EXPECT_EQ(parse_alert(form_error_text(2).c_str()).lines,
            (std::vector<std::string>{"This application cannot find the",
                                      "folder or document you are trying to",
                                      "open. Check the name you have entered."}));
  // Codes below 0 or above 63 have no alert, and the empty string is how form_error_text says so.
  for (int code : {64, 100, -1}) EXPECT_EQ(form_error_text(code), "") << code;
}

TEST(FormError, CancelGivesOneAndRetryTwo) {
  // Each alert takes the next script line: "alert 2" answers code 2, "alert 1" answers code 5, and
  // Return answers code 19. Nothing is left for code 64, which must return without asking.
  aes_test::Session session("alert 2\nalert 1\nkey return\n", "form_error");
  ASSERT_TRUE(session.ok()) << session.error();
  EXPECT_EQ(form_error(2), 2);
  EXPECT_EQ(form_error(5), 1);
  EXPECT_EQ(form_error(19), 1);  // Return: Cancel is the default
  EXPECT_EQ(form_error(64), 0);  // nothing shown, nothing waited for
  std::string trace = session.trace();
  // The trace keeps the alert's raw text, so its lines are still separated by '|'.
  EXPECT_NE(trace.find("form_error 2\nalert icon 2 text \"This application cannot find the|"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("alert answer 2 \"Retry\""), std::string::npos) << trace;
  EXPECT_NE(trace.find("text \"DOS error #19.\" buttons \"Cancel|Retry\" default 1"),
            std::string::npos)
      << trace;
}

}  // namespace

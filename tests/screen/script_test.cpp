// The input script's lines: what each good line turns into, and a clear
// message with file and line for each bad one.
#include <gtest/gtest.h>

#include "runtime/screen/script.h"

using namespace gemrt;

namespace {

// One event, written compactly: K code shift | D/U/M x y buttons | T ms.
std::string describe(const ScriptEvent& e) {
  // Room enough for the longest form: a letter, two separators and three ints of up to 11
  // characters make 36.
  char text[64];
  const InputEvent& v = e.event;
  switch (v.kind) {
    case InputEvent::Key: std::snprintf(text, sizeof text, "K%04X/%d", v.key, v.shift); break;
    case InputEvent::MouseMove: std::snprintf(text, sizeof text, "M%d,%d/%d", v.x, v.y, v.buttons); break;
    case InputEvent::ButtonDown: std::snprintf(text, sizeof text, "D%d,%d/%d", v.x, v.y, v.buttons); break;
    case InputEvent::ButtonUp: std::snprintf(text, sizeof text, "U%d,%d/%d", v.x, v.y, v.buttons); break;
    case InputEvent::Timer: std::snprintf(text, sizeof text, "T%d", v.milliseconds); break;
  }
  return text;
}

// Joins the events of one step with blanks and the steps with " | ", so that a test can tell two
// events of one line from two lines. A step without events is written with its own word and value.
std::string describe(const std::vector<ScriptStep>& steps) {
  std::string out;
  for (const ScriptStep& step : steps) {
    if (!out.empty()) out += " | ";
    switch (step.kind) {
      case ScriptStep::Events:
        for (size_t i = 0; i < step.events.size(); ++i) {
          if (i) out += " ";
          out += describe(step.events[i]);
        }
        break;
      case ScriptStep::Wait: out += "wait " + std::to_string(step.milliseconds); break;
      case ScriptStep::Snap: out += "snap " + step.path; break;
      case ScriptStep::Polls: out += "polls " + std::to_string(step.polls); break;
      case ScriptStep::Command:
        out += "cmd";
        // The brackets show where each word begins and ends, so a quoted word with a blank in it
        // can be told from two words.
        for (const std::string& w : step.words) out += " [" + w + "]";
        break;
    }
  }
  return out;
}

struct GoodLine {
  const char* line;
  const char* steps;
};

// A key is its scan code and ASCII code, then the shift state: 2 for shift, 4 for control, 8 for
// alt. So ctrl-c is 2E03/4, and alt-x has no ASCII part. 7181 is 0x1C0D in decimal. After `type`
// one blank separates, and a second one is typed; a # there is text, while after other words it
// starts a comment.
const GoodLine kGoodLines[] = {
    {"key Esc", "K011B/0"},
    {"  KEY   return  ", "K1C0D/0"},
    {"key Backspace Tab", "K0E08/0 K0F09/0"},
    {"key Up Down Left Right", "K4800/0 K5000/0 K4B00/0 K4D00/0"},
    {"key 0x011B", "K011B/0"},
    {"key 7181", "K1C0D/0"},
    {"key ctrl-c", "K2E03/4"},
    {"key Ctrl-C", "K2E03/4"},
    {"key alt-x", "K2D00/8"},
    {"key shift-Tab", "K0F00/2"},
    {"key a A 1 !", "K1E61/0 K1E41/2 K0231/0 K0221/2"},
    {"key F1 F10 Delete", "K3B00/0 K4400/0 K5300/0"},
    {"key ctrl-Return", "K1C0A/4"},
    {"type Hi 2", "K2348/2 K1769/0 K3920/0 K0332/0"},
    {"type #a\"", "K0423/2 K1E61/0 K2822/2"},
    {"type  x", "K3920/0 K2D78/0"},
    {"move 10 20", "M10,20/0"},
    {"press 1 2", "D1,2/1"},
    {"press 1 2 right", "D1,2/2"},
    {"release 3 4", "U3,4/0"},
    {"click 5 6", "D5,6/1 U5,6/0"},
    {"click 5 6 right", "D5,6/2 U5,6/0"},
    {"click 7 8 double", "D7,8/1 U7,8/0 D7,8/1 U7,8/0"},
    {"click 0 32767 shift", "D0,32767/1 U0,32767/0"},
    {"wait 250", "wait 250"},
    {"polls 25", "polls 25"},
    {"POLLS 1", "polls 1"},
    {"snap out.png", "snap out.png"},
    {"snap \"my picture.png\"", "snap my picture.png"},
    {"key Esc # leaves the dialog", "K011B/0"},
    {"# a comment", ""},
    {"", ""},
    {"   \t  \r", ""},
    {"Object 12 double", "cmd [object] [12] [double]"},
    {"fsel \"C:\\GEM FILES\\A.GEM\"", "cmd [fsel] [C:\\GEM FILES\\A.GEM]"},
};

struct BadLine {
  const char* line;
  const char* message_part;
};

// Several cases lie just past a limit: 0x10000 does not fit a 16-bit key word, 0 polls would hold
// nothing back, and 40000 is above 32767, the highest position accepted in the good lines.
const BadLine kBadLines[] = {
    {"key", "needs a key"},
    {"polls", "needs a number of polls"},
    {"polls 0", "needs a number of polls"},
    {"polls 3 4", "needs a number of polls"},
    {"key Escc", "unknown key 'Escc'"},
    {"key 0x10000", "not a key word"},
    {"key 12abc", "not a key word"},
    {"key ctrl-", "no key named"},
    {"type", "needs the text"},
    {"type caf\xC3\xA9", "cannot type the character 0xC3"},
    {"type a\tb", "cannot type the character 0x09"},
    {"move 10", "needs a position"},
    {"move 10 20 30", "takes only X Y"},
    {"move -1 5", "not a screen position"},
    {"move 10 40000", "not a screen position"},
    {"click x 5", "not a screen position"},
    {"click 1 2 triple", "does not take 'triple'"},
    {"press 1 2 double", "does not take 'double'"},
    {"wait", "milliseconds"},
    {"wait -5", "milliseconds"},
    {"wait 99999999999999999999", "milliseconds"},
    {"wait 10 20", "milliseconds"},
    {"snap", "one file name"},
    {"snap a.png b.png", "one file name"},
    {"snap \"unterminated.png", "unterminated quote"},
    {"snap \"a\"b", "quoted word runs into"},
    {"ob;ject 1", "is not a command"},
};

}  // namespace

TEST(ScriptParser, GoodLinesGiveTheirEvents) {
  for (const GoodLine& c : kGoodLines) {
    // A new parser for each line, because a parser carries the held buttons along, and a press in
    // one case would show up in the next.
    ScriptParser parser;
    std::vector<ScriptStep> steps;
    std::string error;
    ASSERT_TRUE(parser.parse_line(c.line, 1, steps, error)) << c.line << ": " << error;
    // A comment or a blank line succeeds and gives no step at all, which is written as the empty
    // string.
    EXPECT_EQ(describe(steps), c.steps) << c.line;
  }
}

TEST(ScriptParser, BadLinesNameFileLineAndProblem) {
  for (const BadLine& c : kBadLines) {
    std::vector<ScriptStep> steps;
    std::string error;
    // The bad line is the third, behind a good one and a comment, so the number in the message
    // proves that comment lines are counted too.
    std::string text = std::string("key Esc\n# fine so far\n") + c.line + "\nkey Return\n";
    ASSERT_FALSE(parse_script(text, "demo.script", steps, error)) << c.line;
    // Found at position 0, which means that the message starts with the file and the line.
    EXPECT_EQ(error.rfind("demo.script:3: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.message_part), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(ScriptParser, WhatAScriptHoldsIsBounded) {
  std::vector<ScriptStep> steps;
  std::string error;
  // One line types at most what a line holds: a 15 MB `type` line would
  // make an event of every character.
  EXPECT_TRUE(parse_script("type " + std::string(1019, 'a') + "\n", "s", steps, error)) << error;
  // With "type " the line above has 5 + 1019 = 1024 characters, the most that is allowed. This one
  // is far longer and must be refused for its length before its characters become events.
  EXPECT_FALSE(parse_script("key Esc\ntype " + std::string(15u << 20, 'a') + "\n", "s", steps, error));
  EXPECT_EQ(error, "s:2: the line is longer than 1024 characters");
  std::string many;
  for (int i = 0; i < 300; ++i) many += "type " + std::string(1000, 'a') + "\n";
  EXPECT_FALSE(parse_script(many, "s", steps, error));
  EXPECT_EQ(error, "s:263: the script makes more than 262144 events");
}

TEST(ScriptParser, NulByteIsAnErrorNotATruncation) {
  std::vector<ScriptStep> steps;
  std::string error;
  // The length is given because a string built from the bare literal would end at the NUL. The 20
  // characters are 8 for the first line and 12 for the second, its NUL and line end included.
  std::string text("key Esc\nkey Re\0turn\n", 20);
  EXPECT_FALSE(parse_script(text, "s", steps, error));
  EXPECT_EQ(error, "s:2: NUL byte in the line");
}

// The buttons held are a mask carried from line to line: left is 1, right is 2, and both together
// are 3. A move repeats what is held, and a release clears its own button and leaves the other.
TEST(ScriptParser, ButtonsFollowFromLineToLine) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(parse_script("press 1 1\npress 2 2 right\nmove 3 3\nrelease 4 4\nclick 5 5 right\n"
                           "release 6 6 right\n",
                           "s", steps, error))
      << error;
  // The release of the left button leaves 2. The click on the right one then ends at 0, and the
  // last release finds nothing held and stays at 0.
  EXPECT_EQ(describe(steps), "D1,1/1 | D2,2/3 | M3,3/3 | U4,4/2 | D5,5/2 U5,5/0 | U6,6/0");
  // A step remembers its line in the script, counted from 1.
  EXPECT_EQ(steps[1].line, 2);
}

TEST(ScriptParser, ClicksOnSeparateLinesAreFarApartAndADoubleClickIsClose) {
  std::vector<ScriptStep> steps;
  std::string error;
  ASSERT_TRUE(parse_script("click 1 1\nclick 1 1 double\n", "s", steps, error)) << error;
  ASSERT_EQ(steps.size(), 2u);
  // delay_ms is the time before an event. From one press to the next it is the delay of the
  // release between them plus that of the second press.
  int gap_between_lines = steps[1].events[0].delay_ms + steps[0].events[1].delay_ms;
  // In a double click the events are press, release, press, release, so the second press is event
  // 2. The two limits, over 500 and under 200 ms, keep separate clicks from being taken for a
  // double one.
  int gap_in_double = steps[1].events[1].delay_ms + steps[1].events[2].delay_ms;
  EXPECT_GT(gap_between_lines, 500);
  EXPECT_LT(gap_in_double, 200);
}

TEST(ScriptParser, ByteOrderMarkAtTheStartIsSkipped) {
  std::vector<ScriptStep> steps;
  std::string error;
  // The three bytes in front are the UTF-8 byte order mark; left in, they would become part of the
  // first word. The lines end in CR LF, and the CR must not be typed as a third character after
  // "ab".
  ASSERT_TRUE(parse_script("\xEF\xBB\xBFkey Esc\r\ntype ab\r\n", "s", steps, error)) << error;
  EXPECT_EQ(describe(steps), "K011B/0 | K1E61/0 K3062/0");
}

TEST(ScriptParser, MissingFileIsNamed) {
  std::vector<ScriptStep> steps;
  std::string error;
  // A file that cannot be opened is an error with the path in its message, not an empty script.
  EXPECT_FALSE(load_script("/nonexistent/input.script", steps, error));
  EXPECT_NE(error.find("/nonexistent/input.script"), std::string::npos) << error;
}

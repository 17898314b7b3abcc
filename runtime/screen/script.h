// The input script: a text file of one event per line that drives a
// program in place of a user (GEM_SCRIPT=FILE). The parser turns each line
// into a step; the input queue plays the steps when the program asks for
// input.
#pragma once
#include <string>
#include <vector>

#include "runtime/screen/input.h"

namespace gemrt {

// Time between the events of different script lines, so that clicks on
// separate lines are never taken for a double click, and between the two
// clicks of a double click.
constexpr int kScriptLineGapMs = 1000;
constexpr int kScriptClickGapMs = 40;
// Largest script file read; longest line; most events (each step counts
// at least one) a script may make: what a script holds stays small
// whatever its size, as one `type` line gives an event per character.
constexpr size_t kScriptMaxBytes = 16u << 20;
constexpr size_t kScriptMaxLineBytes = 1024;
constexpr size_t kScriptMaxEvents = 1u << 18;

struct ScriptEvent {
  InputEvent event;
  int delay_ms = 0;  // virtual time that passes before the event
};

struct ScriptStep {
  enum Kind { Events, Wait, Snap, Command, Polls } kind = Events;
  int line = 0;
  std::vector<ScriptEvent> events;  // Events
  int milliseconds = 0;             // Wait
  int polls = 0;                    // Polls: mouse polls of a working program
  std::string path;                 // Snap
  std::vector<std::string> words;   // Command: words[0] is its name, lower case
};

// Parses lines one after the other; it follows the mouse buttons from line
// to line so that each event carries the button state after it.
class ScriptParser {
 public:
  // Appends the line's step (nothing for a blank or comment line). False
  // with a message (without file and line) when the line is not valid.
  bool parse_line(const std::string& text, int line, std::vector<ScriptStep>& steps,
                  std::string& error);

 private:
  int buttons_ = 0;
};

// Splits a line into words: blanks separate, "double quotes" keep blanks
// in a word, a word that begins with # starts a comment. False with a
// message for an unterminated quote.
bool split_script_words(const std::string& text, std::vector<std::string>& words,
                        std::string& error);

// Parses a whole script; the message names the file and line: "FILE:LINE: ...".
bool parse_script(const std::string& text, const std::string& file,
                  std::vector<ScriptStep>& steps, std::string& error);
// Reads and parses a script file.
bool load_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error);

}  // namespace gemrt

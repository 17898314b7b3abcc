// The input script's parser.
#include "runtime/screen/script.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "runtime/screen/keys.h"

namespace gemrt {

namespace {

// Reads an input script and turns it into a list of steps to be played later; nothing is played
// here. load_script reads the file within a size limit, parse_script cuts it into lines, and
// ScriptParser::parse_line turns each line into at most one step. One parser serves the whole
// script because it remembers which mouse buttons are held from line to line. The first error ends
// the parse, with the file and line put before the message.
bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// A whole decimal number in [low, high].
bool parse_number(const std::string& text, long low, long high, long& value) {
  // Only digits after an optional minus are taken: a plus sign, a blank or a lone "-" fails, and
  // value is then left alone.
  if (text.empty() || text.size() > 12) return false;
  size_t i = (text[0] == '-') ? 1 : 0;
  if (i == text.size()) return false;
  long result = 0;
  for (; i < text.size(); ++i) {
    if (!std::isdigit(static_cast<unsigned char>(text[i]))) return false;
    result = result * 10 + (text[i] - '0');
  }
  if (text[0] == '-') result = -result;
  if (result < low || result > high) return false;
  value = result;
  return true;
}

bool parse_position(const std::vector<std::string>& words, int& x, int& y, std::string& error) {
  long vx = 0, vy = 0;
  // words[0] is the command itself, so a position needs three words. The range is fixed and not
  // compared with the size of the screen.
  if (words.size() < 3) {
    error = "'" + words[0] + "' needs a position X Y";
    return false;
  }
  if (!parse_number(words[1], 0, 32767, vx) || !parse_number(words[2], 0, 32767, vy)) {
    error = "'" + words[1] + " " + words[2] + "' is not a screen position (0 to 32767)";
    return false;
  }
  x = static_cast<int>(vx);
  y = static_cast<int>(vy);
  return true;
}

// The words after X Y: which button, modifiers, and (for click) "double".
struct MouseOptions {
  // A button bit as in InputEvent::buttons (1 left, 2 right), so it can be combined directly with
  // the held buttons.
  int button = 1;
  int shift = 0;
  bool twice = false;
};

bool parse_mouse_options(const std::vector<std::string>& words, bool allow_double,
                         MouseOptions& options, std::string& error) {
  // Options start after the command, X and Y. Their order is free: modifiers add up, while the
  // last button named wins, so "left right" means right.
  for (size_t i = 3; i < words.size(); ++i) {
    std::string word = lower(words[i]);
    if (word == "left") {
      options.button = 1;
    } else if (word == "right") {
      options.button = 2;
    } else if (word == "shift") {
      options.shift |= kShiftLeft;
    } else if (word == "ctrl") {
      options.shift |= kShiftCtrl;
    } else if (word == "alt") {
      options.shift |= kShiftAlt;
    } else if (word == "double" && allow_double) {
      // Where double is not allowed, as for press and release, the word falls through to the error
      // below.
      options.twice = true;
    } else {
      error = "'" + words[0] + "' does not take '" + words[i] + "'";
      return false;
    }
  }
  return true;
}

InputEvent mouse_event(InputEvent::Kind kind, int x, int y, int buttons, int shift) {
  InputEvent event;
  event.kind = kind;
  event.x = x;
  event.y = y;
  event.buttons = buttons;
  event.shift = shift;
  return event;
}

// Position and buttons keep their zero defaults, since a key line names neither.
InputEvent key_event(uint16_t code, int shift) {
  InputEvent event;
  event.kind = InputEvent::Key;
  event.key = code;
  event.shift = shift;
  return event;
}

// The text of a `type` line: everything after the command word and the one
// blank that follows it, trailing line-end characters removed.
std::string type_text(const std::string& text) {
  size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  // The caller has already matched the first word as "type" in any case, so skipping four
  // characters is enough.
  i += 4;  // "type"
  // Just one blank separates the command from its text; further ones are typed. With two blanks
  // before "a", the text is a blank followed by "a".
  if (i < text.size()) ++i;
  std::string rest = i < text.size() ? text.substr(i) : std::string();
  while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n')) rest.pop_back();
  return rest;
}

}  // namespace

bool split_script_words(const std::string& text, std::vector<std::string>& words,
                        std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && is_blank(text[i])) ++i;
    // A # starts a comment only where a word would begin, so a#b stays one word.
    if (i >= text.size() || text[i] == '#') break;
    std::string word;
    if (text[i] == '"') {
      // There is no escape for a quote inside quotes. Two quotes together give an empty word,
      // which is still added to the list.
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) {
        error = "unterminated quote";
        return false;
      }
      word = text.substr(i + 1, close - i - 1);
      i = close + 1;
      if (i < text.size() && !is_blank(text[i])) {
        error = "quoted word runs into '" + std::string(1, text[i]) + "'";
        return false;
      }
    } else {
      while (i < text.size() && !is_blank(text[i])) word += text[i++];
    }
    words.push_back(word);
  }
  return true;
}

bool ScriptParser::parse_line(const std::string& text, int line, std::vector<ScriptStep>& steps,
                              std::string& error) {
  if (text.find('\0') != std::string::npos) {
    error = "NUL byte in the line";
    return false;
  }
  // `type` takes the rest of the line as it stands, quotes and # included.
  size_t first = 0;
  while (first < text.size() && is_blank(text[first])) ++first;
  size_t first_end = first;
  while (first_end < text.size() && !is_blank(text[first_end])) ++first_end;
  // This must be known before the line is split, or a single quote mark in the typed text would
  // fail as unterminated.
  bool is_type = lower(text.substr(first, first_end - first)) == "type";

  std::vector<std::string> words;
  if (is_type) {
    words.push_back("type");
  } else {
    if (!split_script_words(text, words, error)) return false;
    // A blank or comment line succeeds without adding a step.
    if (words.empty()) return true;
  }
  ScriptStep step;
  step.line = line;
  std::string name = lower(words[0]);

  if (name == "key") {
    if (words.size() < 2) {
      error = "'key' needs a key (a name such as Esc, a character or a code such as 0x011B)";
      return false;
    }
    for (size_t i = 1; i < words.size(); ++i) {
      uint16_t code = 0;
      int shift = 0;
      // One bad key rejects the whole line: steps gets its entry only at the end, so no part of
      // the line is kept.
      if (!parse_key(words[i], code, shift, error)) return false;
      step.events.push_back({key_event(code, shift), 0});
    }
  } else if (name == "type") {
    std::string rest = type_text(text);
    if (rest.empty()) {
      error = "'type' needs the text to type";
      return false;
    }
    // Taking each byte as unsigned keeps values above 0x7F positive, for the lookup and for the
    // hexadecimal code in the message.
    for (unsigned char c : rest) {
      int scan = 0;
      bool shifted = false;
      if (!key_scan_for_char(c, scan, shifted)) {
        char code[8];
        std::snprintf(code, sizeof code, "0x%02X", c);
        error = std::string("'type' cannot type the character ") + code +
                " (use 'key' for control keys)";
        return false;
      }
      // The event carries the Shift state its character needs: 'A' becomes key word 0x1E41 with
      // left Shift, 'a' becomes 0x1E61 with none.
      int shift = shifted ? kShiftLeft : 0;
      step.events.push_back({key_event(key_code_for_scan(scan, shift), shift), 0});
    }
  } else if (name == "move" || name == "press" || name == "release" || name == "click") {
    int x = 0, y = 0;
    if (!parse_position(words, x, y, error)) return false;
    MouseOptions options;
    if (name == "move") {
      if (words.size() > 3) {
        error = "'move' takes only X Y";
        return false;
      }
    } else if (!parse_mouse_options(words, name == "click", options, error)) {
      return false;
    }
    if (name == "move") {
      // A move reports the buttons held by earlier lines, which makes press, move, release a drag.
      step.events.push_back({mouse_event(InputEvent::MouseMove, x, y, buttons_, 0), 0});
    } else if (name == "press") {
      // The state changes before the event is built, because an event carries the buttons as they
      // are after it. With left held, pressing right reports 3; releasing left then reports 2. All
      // words have been checked by now, so a rejected line leaves buttons_ alone.
      buttons_ |= options.button;
      step.events.push_back(
          {mouse_event(InputEvent::ButtonDown, x, y, buttons_, options.shift), 0});
    } else if (name == "release") {
      buttons_ &= ~options.button;
      step.events.push_back({mouse_event(InputEvent::ButtonUp, x, y, buttons_, options.shift), 0});
    } else {
      int clicks = options.twice ? 2 : 1;
      for (int i = 0; i < clicks; ++i) {
        // Other held buttons stay in both states: a right click while left is held goes down with
        // 3 and up with 1. buttons_ itself does not change inside the loop, so both halves of a
        // double click report the same values.
        int held = buttons_ | options.button;
        int released = buttons_ & ~options.button;
        // A double click makes four events, with the gap before each but the first. That first
        // zero is replaced by the line gap after the branches.
        step.events.push_back({mouse_event(InputEvent::ButtonDown, x, y, held, options.shift),
                               i == 0 ? 0 : kScriptClickGapMs});
        step.events.push_back({mouse_event(InputEvent::ButtonUp, x, y, released, options.shift),
                               kScriptClickGapMs});
      }
      // The clicked button counts as up afterwards, even if an earlier press line had left it
      // held.
      buttons_ &= ~options.button;
    }
  } else if (name == "wait") {
    long ms = 0;
    if (words.size() != 2 || !parse_number(words[1], 0, 3600000, ms)) {
      error = "'wait' needs a time in milliseconds (0 to 3600000)";
      return false;
    }
    step.kind = ScriptStep::Wait;
    step.milliseconds = static_cast<int>(ms);
  } else if (name == "polls") {
    long count = 0;
    if (words.size() != 2 || !parse_number(words[1], 1, 100000000, count)) {
      error = "'polls' needs a number of polls (1 to 100000000)";
      return false;
    }
    step.kind = ScriptStep::Polls;
    step.polls = static_cast<int>(count);
  } else if (name == "snap") {
    // The quoted empty word passes the splitter, so an empty file name has to be refused here.
    if (words.size() != 2 || words[1].empty()) {
      error = "'snap' needs one file name (in double quotes if it has blanks)";
      return false;
    }
    step.kind = ScriptStep::Snap;
    step.path = words[1];
  } else {
    // Names not known here are accepted if they look like a command; whether a handler exists for
    // them is not checked while parsing.
    for (char c : words[0]) {
      if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') {
        error = "'" + words[0] + "' is not a command";
        return false;
      }
    }
    step.kind = ScriptStep::Command;
    step.words = words;
    // Handlers expect the name in lower case, but the other words as written, since those may be
    // paths or labels.
    step.words[0] = name;
  }
  if (step.kind == ScriptStep::Events && !step.events.empty()) {
    // The pause between lines goes before a line's first event, so the keys of one key or type
    // line follow each other without delay.
    step.events.front().delay_ms = kScriptLineGapMs;
  }
  steps.push_back(std::move(step));
  return true;
}

bool parse_script(const std::string& text, const std::string& file,
                  std::vector<ScriptStep>& steps, std::string& error) {
  // Made once, outside the loop, so that a press on one line is still held on the next.
  ScriptParser parser;
  steps.clear();
  size_t start = 0;
  // Editors may begin a UTF-8 file with a byte-order mark.
  if (text.compare(0, 3, "\xEF\xBB\xBF") == 0) start = 3;
  int line = 0;
  size_t events = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    // The last line may lack its newline. A newline at the very end adds no extra line, as start
    // then equals the text size.
    if (end == std::string::npos) end = text.size();
    ++line;
    const std::string where = file + ":" + std::to_string(line) + ": ";
    if (end - start > kScriptMaxLineBytes) {
      error = where + "the line is longer than " + std::to_string(kScriptMaxLineBytes) + " characters";
      return false;
    }
    const size_t before = steps.size();
    std::string message;
    if (!parser.parse_line(text.substr(start, end - start), line, steps, message)) {
      error = where + message;
      return false;
    }
    // A step without events, such as wait or snap, counts as one, so the limit bounds the steps as
    // well as the events. A line adding three keys counts three.
    for (size_t i = before; i < steps.size(); ++i) events += std::max<size_t>(1, steps[i].events.size());
    if (events > kScriptMaxEvents) {
      error = where + "the script makes more than " + std::to_string(kScriptMaxEvents) + " events";
      return false;
    }
    start = end + 1;
  }
  return true;
}

bool load_script(const std::string& path, std::vector<ScriptStep>& steps, std::string& error) {
  // Binary mode passes carriage returns through unchanged; the parser treats them as blanks, so
  // files with CR LF line ends work too.
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) {
    error = path + ": cannot open the input script: " + std::strerror(errno);
    return false;
  }
  std::string text;
  char buffer[65536];
  size_t got = 0;
  bool too_big = false;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    // Checked before appending, so text never grows past the limit, however large the file is.
    if (text.size() + got > kScriptMaxBytes) {
      too_big = true;
      break;
    }
    text.append(buffer, got);
  }
  // fread returns 0 both at the end and on an error, so the two are told apart here, before the
  // file is closed.
  bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (too_big) {
    error = path + ": the input script is larger than 16 MB";
    return false;
  }
  if (failed) {
    error = path + ": cannot read the input script";
    return false;
  }
  return parse_script(text, path, steps, error);
}

}  // namespace gemrt

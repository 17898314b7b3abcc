#include "apps/pagefix/pagefix_alerts.h"

#include <cstdio>
#include <cstring>

namespace pagefix {

namespace {

// GEM's alerts show at most this many characters on a line.
constexpr size_t kLineChars = 40;
constexpr char kShortMark[] = "...";

// "%s" stands for the file's name, "%d" for the number. The name sits on a
// line of its own text so that its length can be checked against the line.
const char* alert_template(Alert alert) {
  switch (alert) {
    case Alert::Cleaned:
      return "[1][%s has|been cleaned.][  Ok  ]";
    case Alert::NameTooLong:
      return "[3][%s was not changed:|its full name is longer than|127 characters.][  Ok  ]";
    case Alert::ReadFailed:
      return "[3][%s was not changed:|reading its header failed|(DOS error %d).][  Ok  ]";
    case Alert::SeekFailed:
      return "[3][%s was not changed:|moving to its page size failed|(DOS error %d).][  Ok  ]";
    case Alert::WriteFailed:
      return "[3][%s may be damaged:|writing its page size failed|(DOS error %d).][  Ok  ]";
    case Alert::ShortWrite:
      return "[3][%s may be damaged:|only %d of the 4 bytes of its page|size were written (disk full?).]"
             "[  Ok  ]";
    case Alert::NothingWritten:
      return "[3][%s was not changed:|its page size could not be|written (disk full?).][  Ok  ]";
    case Alert::CloseFailed:
      return "[3][%s may be damaged:|closing it failed (DOS error %d).][  Ok  ]";
    case Alert::NotAFile:
      return "[3][%s was not changed:|it is not a file (a device|or a named pipe).][  Ok  ]";
  }
  return "[3][%s: unknown failure.][  Ok  ]";
}

bool is_line_edge(char c) { return c == '[' || c == '|' || c == ']'; }

// Characters that the name's line shows besides the name.
size_t other_chars_on_line(const char* tmpl, const char* name_at, size_t number_chars) {
  const char* start = name_at;
  while (start > tmpl && !is_line_edge(start[-1])) --start;
  const char* end = name_at + 2;
  while (*end && !is_line_edge(*end)) ++end;
  size_t count = 0;
  for (const char* p = start; p < end; ++p) {
    if (p == name_at) {
      ++p;  // the "%s" itself
    } else if (p[0] == '%' && p[1] == 'd') {
      count += number_chars;
      ++p;
    } else {
      ++count;
    }
  }
  return count;
}

class Writer {
 public:
  Writer(char* out, size_t size) : out_(out), size_(size) {}
  void put(char c) {
    if (used_ + 1 < size_) out_[used_] = c;
    ++used_;
  }
  void put(const char* text, size_t n) {
    for (size_t i = 0; i < n; ++i) put(text[i]);
  }
  // A character of the name: the alert's own separators doubled.
  void put_name_char(char c) {
    if (c == '|' || c == ']') put(c);
    put(c);
  }
  bool finish() {
    if (used_ + 1 > size_) {
      if (size_) out_[0] = '\0';
      return false;
    }
    out_[used_] = '\0';
    return true;
  }

 private:
  char* out_;
  size_t size_;
  size_t used_ = 0;
};

}  // namespace

bool build_alert_text(char* out, size_t size, Alert alert, const char* name, int number) {
  if (!out) return false;
  if (!name) name = "";
  const char* tmpl = alert_template(alert);
  char digits[16];
  int digit_count = std::snprintf(digits, sizeof digits, "%d", number);
  const char* name_at = std::strstr(tmpl, "%s");

  size_t budget = kLineChars - other_chars_on_line(tmpl, name_at, size_t(digit_count));
  size_t name_length = std::strlen(name);
  size_t head = name_length, tail = 0;
  bool shortened = name_length > budget;
  if (shortened) {
    // Both ends stay: the start tells the name, the end its extension.
    size_t keep = budget - (sizeof kShortMark - 1);
    tail = keep / 2;
    head = keep - tail;
  }

  Writer w(out, size);
  for (const char* p = tmpl; *p; ++p) {
    if (p == name_at) {
      for (size_t i = 0; i < head; ++i) w.put_name_char(name[i]);
      if (shortened) {
        w.put(kShortMark, sizeof kShortMark - 1);
        for (size_t i = name_length - tail; i < name_length; ++i) w.put_name_char(name[i]);
      }
      ++p;
    } else if (p[0] == '%' && p[1] == 'd') {
      w.put(digits, size_t(digit_count));
      ++p;
    } else {
      w.put(*p);
    }
  }
  return w.finish();
}

}  // namespace pagefix

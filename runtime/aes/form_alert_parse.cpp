// The alert string "[icon][line|line][button|button]" and the box it makes.
#include <algorithm>
#include <cstring>

#include "runtime/aes/form_alert.h"

namespace gemrt::aes {

namespace {

// Reads one bracketed part starting at text[pos] == '[' into pieces split
// at '|'. Sets pos behind the closing ']'. False when the part is not
// closed. Pieces are cut at max_chars, pieces beyond max_pieces dropped.
bool read_part(const char* text, size_t length, size_t& pos, int max_pieces, int max_chars,
               std::vector<std::string>& pieces) {
  if (pos >= length || text[pos] != '[') return false;
  ++pos;
  std::string piece;
  int count = 0;
  auto finish = [&] {
    if (count < max_pieces) pieces.push_back(piece);
    ++count;
    piece.clear();
  };
  while (pos < length) {
    char c = text[pos];
    if ((c == '|' || c == ']') && pos + 1 < length && text[pos + 1] == c) {
      if (int(piece.size()) < max_chars) piece += c;  // doubled: the character itself
      pos += 2;
      continue;
    }
    if (c == ']') {
      ++pos;
      finish();
      return true;
    }
    if (c == '|') {
      finish();
    } else if (int(piece.size()) < max_chars) {
      piece += c;
    }
    ++pos;
  }
  return false;
}

}  // namespace

AlertText parse_alert(const char* text, size_t max_bytes) {
  AlertText alert;
  if (!text) return alert;
  size_t length = 0;
  while (length < max_bytes && text[length]) ++length;

  // The icon: "[n]" exactly three characters, as GEM reads it.
  if (length < 3 || text[0] != '[' || text[2] != ']') return alert;
  char digit = text[1];
  if (digit >= '1' && digit <= '3') alert.icon = digit - '0';
  else if (digit >= '4' && digit <= '9') alert.icon = 3;
  size_t pos = 3;

  if (!read_part(text, length, pos, kAlertMaxLines, kAlertMaxLineChars, alert.lines))
    return AlertText{};
  if (alert.lines.size() == 1 && alert.lines[0].empty()) alert.lines.clear();
  if (!read_part(text, length, pos, kAlertMaxButtons, kAlertMaxButtonChars, alert.buttons))
    return AlertText{};
  if (alert.buttons.size() == 1 && alert.buttons[0].empty()) alert.buttons.clear();
  alert.valid = !alert.buttons.empty();
  if (!alert.valid) return AlertText{};
  return alert;
}

AlertLayout layout_alert(const AlertText& alert, int /*char_h*/, int max_columns) {
  AlertLayout l;
  int n = int(alert.lines.size());
  int k = std::max<int>(1, int(alert.buttons.size()));
  int longest_line = 0, longest_button = 0;
  for (const auto& s : alert.lines) longest_line = std::max<int>(longest_line, int(s.size()));
  for (const auto& s : alert.buttons)
    longest_button = std::max<int>(longest_button, int(s.size()));
  // GEM gives the icon four rows whatever the size of the cells (32 pixels
  // counted in 8-pixel rows).
  int icon_rows = alert.icon ? 4 : 0;

  l.icon_col = 2;
  l.icon_row = 1;
  l.text_col = alert.icon ? 8 : 2;  // icon of 4 columns with 2 on each side
  l.text_row = 1;
  l.text_width = longest_line;
  l.button_width = std::max(longest_button + 2, 6);
  l.button_col = l.text_col + longest_line + 2;
  l.button_row0 = 1;
  l.width = l.button_col + l.button_width + 2;
  // A screen narrower than the box (GEM's 40 characters a line fit every
  // screen it ran on only with its own small cells): the lines are cut to
  // what fits, then the buttons, so that the whole box stays on the screen.
  int over = l.width - max_columns;
  if (over > 0) {
    const int cut = std::min(over, std::max(0, l.text_width - 1));
    l.text_width -= cut;
    l.button_col -= cut;
    l.width -= cut;
    over -= cut;
  }
  if (over > 0) {
    const int cut = std::min(over, std::max(0, l.button_width - 3));
    l.button_width -= cut;
    l.width -= cut;
  }
  int rows = std::max({n, icon_rows, 2 * k - 1});
  l.height = rows + 2;
  l.height_trim = 3;
  return l;
}

}  // namespace gemrt::aes

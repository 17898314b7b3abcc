// Editing of text fields: templates, validation characters, the keys of
// GEM's field editing, and the text cursor.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "vdi.h"

namespace gemrt::aes {

namespace {

constexpr uint16_t kBackspace = 0x0E08;
constexpr uint8_t kScanDelete = 0x53, kScanLeft = 0x4B, kScanRight = 0x4D, kScanHome = 0x47,
                  kScanEnd = 0x4F;
constexpr uint8_t kEscape = 0x1B;

// DOS allows these punctuation characters in file names.
bool dos_name_punctuation(unsigned char c) { return std::strchr("$#&@!%()-{}'`^~", c) && c; }

char upcase(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

int text_length(const TEDINFO* ted, int capacity) {
  int len = 0;
  while (len < capacity && ted->te_ptext[len]) ++len;
  return len;
}

// Index in the template of data position `position` (the position-th '_'),
// or the template length when there is no such position.
int template_index(const char* tmpl, int position) {
  int seen = 0, i = 0;
  for (; tmpl[i]; ++i) {
    if (tmpl[i] != '_') continue;
    if (seen == position) return i;
    ++seen;
  }
  return i;
}

void insert_char(char* text, int& len, int capacity, int at, char c) {
  if (len == capacity) --len;  // the last character falls off
  std::memmove(text + at + 1, text + at, size_t(len - at));
  text[at] = c;
  text[++len] = 0;
}

// The field whose text cursor objc_edit shows (between ED_INIT and
// ED_END), and the cursor: its text is shown around it.
const OBJECT* g_cursor_tree = nullptr;
int g_cursor_object = -1, g_cursor_idx = 0;

size_t shown_from(const OBJECT* tree, int object, size_t fit, int idx) {
  const OBJECT& o = tree[object];
  const int type = o.ob_type & 0xFF;
  if (!(o.ob_flags & EDITABLE) || (type != G_FTEXT && type != G_FBOXTEXT) || fit == 0) return 0;
  const TEDINFO* ted = object_tedinfo(&o);
  if (!ted || !ted->te_ptext || !ted->te_ptmplt) return 0;
  const size_t length = std::strlen(ted->te_ptmplt);
  if (length <= fit) return 0;
  const int len = text_length(ted, field_capacity(ted));
  if (idx < 0) idx = len;
  const int skip = ted->te_just == TE_RIGHT ? std::max(0, field_positions(ted) - len) : 0;
  // The cursor's cell is the last one shown.
  const size_t column = size_t(template_index(ted->te_ptmplt, skip + std::clamp(idx, 0, len)));
  return column < fit ? 0 : std::min(column + 1 - fit, length - fit);
}

// How many characters of a field's text its box shows.
size_t field_fit(const OBJECT* tree, int object) {
  const TEDINFO* ted = object_tedinfo(&tree[object]);
  const Metrics& m = metrics();
  const int cw = ted && ted->te_font == SMALL ? m.small_w : m.char_w;
  return cw > 0 ? size_t(std::max(0, tree[object].ob_width / cw)) : 0;
}

}  // namespace

size_t field_shown_from(const OBJECT* tree, int object, size_t fit) {
  const bool edited = tree == g_cursor_tree && object == g_cursor_object;
  return shown_from(tree, object, fit, edited ? g_cursor_idx : -1);
}

int field_positions(const TEDINFO* ted) {
  if (!ted || !ted->te_ptmplt) return 0;
  int n = 0;
  for (const char* p = ted->te_ptmplt; *p; ++p)
    if (*p == '_') ++n;
  return n;
}

int field_capacity(const TEDINFO* ted) {
  if (!ted || !ted->te_ptext) return 0;
  // te_txtlen is the buffer's size with its NUL: a field whose buffer size
  // is not given (0) takes no characters.
  return std::max(0, std::min(field_positions(ted), ted->te_txtlen - 1));
}

char field_validation(const TEDINFO* ted, int position) {
  const char* v = ted ? ted->te_pvalid : nullptr;
  if (!v || !v[0]) return 'X';
  int len = int(std::strlen(v));
  return v[std::min(position, len - 1)];
}

char validate_char(char validation, char typed) {
  unsigned char c = static_cast<unsigned char>(typed);
  if (c < 0x20 || c == 0x7F) return 0;
  bool high = c >= 0x80;
  bool letter = std::isalpha(c) && !high;
  bool digit = c >= '0' && c <= '9';
  switch (validation) {
    case '9':
      return digit ? typed : 0;
    case 'A':
      return (letter || c == ' ' || high) ? upcase(typed) : 0;
    case 'a':
      return (letter || c == ' ' || high) ? typed : 0;
    case 'N':
      return (letter || digit || c == ' ' || high) ? upcase(typed) : 0;
    case 'n':
      return (letter || digit || c == ' ' || high) ? typed : 0;
    case 'F':
    case 'f':
    case 'P':
    case 'p': {
      bool ok = letter || digit || high || c == '_' || dos_name_punctuation(c);
      if (validation == 'F' || validation == 'P') ok = ok || c == ':' || c == '?' || c == '*';
      if (validation == 'P') ok = ok || c == '\\' || c == '.';
      if (validation == 'p') ok = ok || c == '\\' || c == ':';
      return ok ? upcase(typed) : 0;
    }
    case 'x':
      return upcase(typed);
    default:  // 'X' and anything unknown: every character
      return typed;
  }
}

bool edit_field(TEDINFO* ted, int& idx, uint16_t key) {
  if (!ted || !ted->te_ptext) return false;
  char* text = ted->te_ptext;
  if (text[0] == '@') text[0] = 0;
  int capacity = field_capacity(ted);
  int len = text_length(ted, capacity);
  if (text[len]) text[len] = 0;  // longer than the field keeps
  idx = std::clamp(idx, 0, len);
  uint8_t scan = uint8_t(key >> 8), ch = uint8_t(key & 0xFF);

  if (key == kBackspace || (ch == 0x08 && scan == 0)) {
    if (idx == 0) return false;
    std::memmove(text + idx - 1, text + idx, size_t(len - idx + 1));
    --idx;
    return true;
  }
  if (scan == kScanDelete && (ch == 0 || ch == 0x7F)) {
    if (idx >= len) return false;
    std::memmove(text + idx, text + idx + 1, size_t(len - idx));
    return true;
  }
  if (ch == kEscape) {
    bool changed = len > 0;
    text[0] = 0;
    idx = 0;
    return changed;
  }
  if (ch == 0) {
    if (scan == kScanLeft && idx > 0) --idx;
    else if (scan == kScanRight && idx < len) ++idx;
    else if (scan == kScanHome) idx = 0;
    else if (scan == kScanEnd) idx = len;
    return false;
  }
  if (ch < 0x20 || ch == 0x7F) return false;

  char stored = validate_char(field_validation(ted, idx), char(ch));
  if (stored) {
    if (idx >= capacity) return false;
    insert_char(text, len, capacity, idx, stored);
    ++idx;
    return true;
  }
  // Not valid here: a literal of the template to the right moves the cursor
  // just past it, the data positions skipped filled with spaces.
  const char* tmpl = ted->te_ptmplt;
  if (!tmpl) return false;
  int skip = ted->te_just == TE_RIGHT ? std::max(0, field_positions(ted) - len) : 0;
  int position = skip + idx;
  // The search starts right behind the data character left of the cursor,
  // so that a literal just behind the text is found.
  int from = position > 0 ? template_index(tmpl, position - 1) + 1 : 0;
  for (int i = from; tmpl[i]; ++i) {
    if (tmpl[i] == '_') {
      ++position;
      continue;
    }
    if (tmpl[i] != char(ch)) continue;
    int target = std::min(position - skip, capacity);
    bool changed = false;
    while (idx < target) {
      insert_char(text, len, capacity, idx, ' ');
      ++idx;
      changed = true;
    }
    return changed;
  }
  return false;
}

void redraw_object(OBJECT* tree, int object) {
  GRECT area = object_extent(tree, object);
  objc_draw(tree, ROOT, MAX_DEPTH, area.g_x, area.g_y, area.g_w, area.g_h);
}

void toggle_text_cursor(OBJECT* tree, int object, int idx) {
  WORD h = vdi_handle();
  TEDINFO* ted = object_tedinfo(&tree[object]);
  if (!h || !ted) return;
  const Metrics& m = metrics();
  bool small = ted->te_font == SMALL;
  int cw = small ? m.small_w : m.char_w, ch = small ? m.small_h : m.char_h;
  // Where objc_draw puts the text: justified and centred vertically in the
  // whole object.
  GRECT r = object_rect(tree, object);
  const size_t fit = cw > 0 ? size_t(std::max(0, r.g_w / cw)) : 0;
  const size_t from = shown_from(tree, object, fit, idx);
  std::string shown = formatted_text(ted);
  shown = shown.substr(std::min(from, shown.size()), fit);
  int width = int(shown.size()) * cw;
  int x = r.g_x;
  if (ted->te_just == TE_RIGHT) x = r.g_x + r.g_w - width;
  else if (ted->te_just == TE_CNTR) x = r.g_x + (r.g_w - width + 1) / 2;
  int y = r.g_y + (r.g_h - ch + 1) / 2;

  int len = ted->te_ptext ? int(std::strlen(ted->te_ptext)) : 0;
  int skip = ted->te_just == TE_RIGHT ? std::max(0, field_positions(ted) - len) : 0;
  int column = ted->te_ptmplt ? template_index(ted->te_ptmplt, skip + idx) : idx;
  column = std::clamp(column - int(from), 0, int(shown.size()));
  WORD pxy[4] = {WORD(x + column * cw), WORD(y - 3), WORD(x + column * cw), WORD(y + ch + 2)};
  set_clip(nullptr);
  vswr_mode(h, 3);  // XOR
  vsl_type(h, 1);
  vsl_width(h, 1);
  vsl_color(h, 1);
  v_pline(h, 2, pxy);
  vswr_mode(h, 1);
}

}  // namespace gemrt::aes

using namespace gemrt::aes;

extern "C" WORD objc_edit(OBJECT* tree, WORD object, WORD key, WORD* idx, WORD kind) {
  if (!tree || object < 0 || !idx) return 0;
  TEDINFO* ted = object_tedinfo(&tree[object]);
  if (!ted || !ted->te_ptext) return 0;
  int position = *idx;
  switch (kind) {
    case ED_START:
      return 1;
    case ED_INIT: {
      if (ted->te_ptext[0] == '@') ted->te_ptext[0] = 0;
      position = int(std::strlen(ted->te_ptext));
      position = std::min(position, field_capacity(ted));
      // A field longer than its box shows the part with the cursor.
      const size_t fit = field_fit(tree, object), before = field_shown_from(tree, object, fit);
      g_cursor_tree = tree;
      g_cursor_object = object;
      g_cursor_idx = position;
      if (field_shown_from(tree, object, fit) != before) redraw_object(tree, object);
      toggle_text_cursor(tree, object, position);
      break;
    }
    case ED_CHAR: {
      toggle_text_cursor(tree, object, position);
      const size_t fit = field_fit(tree, object), before = shown_from(tree, object, fit, position);
      const bool changed = edit_field(ted, position, uint16_t(key));
      g_cursor_tree = tree;
      g_cursor_object = object;
      g_cursor_idx = position;
      // A cursor moved out of the part shown moves the part with it.
      if (changed || shown_from(tree, object, fit, position) != before) redraw_object(tree, object);
      toggle_text_cursor(tree, object, position);
      break;
    }
    case ED_END: {
      toggle_text_cursor(tree, object, position);
      const size_t fit = field_fit(tree, object), before = field_shown_from(tree, object, fit);
      if (tree == g_cursor_tree && object == g_cursor_object) g_cursor_tree = nullptr;
      if (field_shown_from(tree, object, fit) != before) redraw_object(tree, object);
      break;
    }
    default:
      return 0;
  }
  *idx = WORD(position);
  return 1;
}

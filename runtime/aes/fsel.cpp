// fsel_input: GEM's item selector. The directory line holds the folder and
// the pattern, the list shows the folder's subfolders (marked with a
// diamond) and then its matching files, the selection line the chosen name.
// A click on a file picks it, a double click picks it and leaves as OK; a
// click on a folder opens it; the close box goes up one folder.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "dos/dos.h"
#include "format/rsc/rsc_layout.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/fsel.h"
#include "runtime/aes/trace.h"
#include "runtime/screen/input.h"

namespace gemrt::aes {

namespace {

enum : int {
  kRoot,
  kTitle,
  kDirLabel,
  kDirField,
  kSelLabel,
  kSelField,
  kList,
  kCloser,
  kMask,
  kEntry0,
  kEntryLast = kEntry0 + 8,
  kUp,
  kTrack,
  kSlider,
  kDown,
  kCancel,
  kOk,
  kObjectCount
};
constexpr int kRows = 9;  // entries shown at a time
constexpr char kFolderMark = 0x07;  // the diamond of the system font

// Colour words: border, text, replace-mode text, pattern, fill.
constexpr WORD kTitleColour = 0x11A1;     // text on white over a dotted pattern
constexpr WORD kMaskColour = 0x11FA;      // text on white over solid dark red
constexpr WORD kPlainColour = 0x1180;     // black on white
constexpr uint32_t kBoxSpec = box_spec(0, 1, 0x1100);  // black 1-pixel border, white
// Boxes one character high have their border outside (thickness -1), so
// the character fits.
constexpr int kOutside = -1;
constexpr int kDirPositions = 127;

struct Selector {
  std::array<OBJECT, kObjectCount> tree{};
  std::array<TEDINFO, 5 + kRows> teds{};
  char title[16] = "Item Selector";
  char dir_text[kDirPositions + 1] = {};
  char dir_template[kDirPositions + 1] = {};
  char dir_valid[2] = "P";
  char sel_text[12] = {};  // 8 + 3 data characters
  char sel_template[13] = "________.___";
  char sel_valid[2] = "F";
  char mask_text[kDirPositions + 1] = {};
  char empty[1] = {};
  std::array<std::array<char, 13>, kRows> entry_text{};
  char entry_template[15] = "_ ________.___";
  char any_valid[2] = "X";
  char dir_label[12] = "Directory:";
  char sel_label[12] = "Selection:";
  char ok_label[3] = "OK";
  char cancel_label[7] = "Cancel";

  std::string directory;  // "C:\DIR\" as listed
  std::string pattern;    // "*.GEM"
  std::vector<FselEntry> entries;
  int top = 0;            // first entry shown
  int picked = -1;        // entry picked with a single click
  int button = 0;         // 1 OK, 0 Cancel
};

Selector* g_active = nullptr;

void add_child(std::array<OBJECT, kObjectCount>& t, int parent, int child) {
  OBJECT& p = t[size_t(parent)];
  if (p.ob_tail == NIL) p.ob_head = WORD(child);
  else t[size_t(p.ob_tail)].ob_next = WORD(child);
  p.ob_tail = WORD(child);
  t[size_t(child)].ob_next = WORD(parent);
}

void* spec_value(LONG v) { return reinterpret_cast<void*>(intptr_t(v)); }
void* spec_value(uint32_t box) { return spec_value(LONG(box)); }

TEDINFO make_ted(char* text, char* tmpl, char* valid, int just, WORD colour, int thickness,
                 int txtlen) {
  TEDINFO t{};
  t.te_ptext = text;
  t.te_ptmplt = tmpl;
  t.te_pvalid = valid;
  t.te_font = IBM;
  t.te_just = WORD(just);
  t.te_color = colour;
  t.te_thickness = WORD(thickness);
  t.te_txtlen = WORD(txtlen);
  t.te_tmplen = WORD(tmpl ? std::strlen(tmpl) + 1 : 0);
  return t;
}

void build(Selector& s) {
  const Metrics& m = metrics();
  const int c = m.char_w, r = m.char_h;
  auto& t = s.tree;
  std::memset(s.dir_template, '_', kDirPositions);
  s.dir_template[kDirPositions] = 0;

  s.teds[0] = make_ted(s.title, s.empty, s.any_valid, TE_CNTR, kTitleColour, -1, 16);
  s.teds[1] = make_ted(s.dir_text, s.dir_template, s.dir_valid, TE_LEFT, kPlainColour, 0,
                       kDirPositions + 1);
  s.teds[2] = make_ted(s.sel_text, s.sel_template, s.sel_valid, TE_LEFT, kPlainColour, 0, 12);
  s.teds[3] = make_ted(s.mask_text, s.empty, s.any_valid, TE_CNTR, kMaskColour, -1,
                       kDirPositions + 1);
  for (int i = 0; i < kRows; ++i)
    s.teds[size_t(5 + i)] = make_ted(s.entry_text[size_t(i)].data(), s.entry_template,
                                     s.any_valid, TE_LEFT, 0x1000 | 0x0100, 0, 13);

  // GEM's selector is 58 columns wide. On a screen without room for it and
  // its outline (a 40-column screen) the same objects take 38 columns: the
  // selection line goes under the list and the buttons beside it.
  const bool narrow = m.screen_w < 58 * c + 6;
  const int width = narrow ? 38 : 58, height = 20;
  set_object(t[kRoot], G_BOX, 0, spec_value(kBoxSpec), 0, 0, width * c, height * r);
  t[kRoot].ob_state = OUTLINED;
  set_object(t[kTitle], G_BOXTEXT, 0, &s.teds[0], 1 * c, 1 * r, (width - 2) * c, r);
  set_object(t[kDirLabel], G_STRING, 0, s.dir_label, 3 * c, 3 * r, 10 * c, r);
  set_object(t[kDirField], G_FTEXT, EDITABLE, &s.teds[1], 1 * c, 4 * r, (width - 2) * c, r);
  set_object(t[kSelLabel], G_STRING, 0, s.sel_label, (narrow ? 1 : 31) * c, (narrow ? 18 : 6) * r,
             10 * c, r);
  set_object(t[kSelField], G_FTEXT, EDITABLE, &s.teds[2], (narrow ? 12 : 42) * c,
             (narrow ? 18 : 6) * r, 12 * c, r);
  set_object(t[kList], G_BOX, 0, spec_value(kBoxSpec), 1 * c, 6 * r, 26 * c, 11 * r);
  set_object(t[kCloser], G_BOXCHAR, TOUCHEXIT, spec_value(box_spec('*', kOutside, 0x1100)), 0, 0,
          2 * c, r);
  set_object(t[kMask], G_BOXTEXT, 0, &s.teds[3], 2 * c, 0, 24 * c, r);
  for (int i = 0; i < kRows; ++i)
    set_object(t[size_t(kEntry0 + i)], G_FBOXTEXT, TOUCHEXIT, &s.teds[size_t(5 + i)], 1 * c,
            (1 + i) * r + r / 4, 22 * c, r);
  set_object(t[kUp], G_BOXCHAR, TOUCHEXIT, spec_value(box_spec(0x01, kOutside, 0x1100)), 24 * c, r,
          2 * c, r);
  set_object(t[kTrack], G_BOX, TOUCHEXIT, spec_value(box_spec(0, kOutside, 0x1100 | 0x20 | 0x01)), 24 * c,
          2 * r, 2 * c, 8 * r);
  set_object(t[kSlider], G_BOX, TOUCHEXIT, spec_value(box_spec(0, kOutside, 0x1100)), 0, 0, 2 * c, 8 * r);
  set_object(t[kDown], G_BOXCHAR, TOUCHEXIT, spec_value(box_spec(0x02, kOutside, 0x1100)), 24 * c,
          10 * r, 2 * c, r);
  set_object(t[kCancel], G_BUTTON, SELECTABLE | EXIT, s.cancel_label, (narrow ? 28 : 36) * c,
             (narrow ? 13 : 18) * r, 9 * c, r);
  set_object(t[kOk], G_BUTTON, SELECTABLE | EXIT | DEFAULT | LASTOB, s.ok_label,
             (narrow ? 28 : 47) * c, (narrow ? 16 : 18) * r, 9 * c, r);

  for (int i : {kTitle, kDirLabel, kDirField, kSelLabel, kSelField, kList, kCancel, kOk})
    add_child(t, kRoot, i);
  for (int i = kCloser; i <= kDown; ++i)
    if (i != kSlider) add_child(t, kList, i);
  add_child(t, kTrack, kSlider);
  t[kRoot].ob_next = NIL;

  WORD x, y, w, h;
  form_center(t.data(), &x, &y, &w, &h);
}

std::string upper(std::string s) {
  for (char& ch : s)
    if (ch >= 'a' && ch <= 'z') ch = char(ch - 'a' + 'A');
  return s;
}

// "NAME.EXT" into the selection field's data ("NAME    EXT").
void set_selection(Selector& s, const std::string& name) {
  std::string n = upper(name), base = n, ext;
  size_t dot = n.find('.');
  if (dot != std::string::npos) {
    base = n.substr(0, dot);
    ext = n.substr(dot + 1);
  }
  base = base.substr(0, 8);
  ext = ext.substr(0, 3);
  std::string data = ext.empty() ? base : base + std::string(8 - base.size(), ' ') + ext;
  std::memset(s.sel_text, 0, sizeof s.sel_text);
  std::memcpy(s.sel_text, data.data(), std::min(data.size(), sizeof s.sel_text - 1));
}

std::string trim_right(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

// The selection field as "NAME.EXT".
std::string selection(const Selector& s) {
  std::string data(s.sel_text, strnlen(s.sel_text, sizeof s.sel_text));
  std::string base = trim_right(data.substr(0, std::min<size_t>(8, data.size())));
  std::string ext = data.size() > 8 ? trim_right(data.substr(8)) : "";
  // Leading spaces are not part of a name.
  base.erase(0, base.find_first_not_of(' ') == std::string::npos ? base.size()
                                                                  : base.find_first_not_of(' '));
  return ext.empty() ? base : base + "." + ext;
}

std::string dir_field(const Selector& s) {
  return std::string(s.dir_text, strnlen(s.dir_text, sizeof s.dir_text));
}

void set_dir_field(Selector& s, const std::string& text) {
  std::memset(s.dir_text, 0, sizeof s.dir_text);
  std::memcpy(s.dir_text, text.data(), std::min<size_t>(text.size(), kDirPositions));
}

std::string entry_display(const FselEntry& e) {
  std::string base = e.name, ext;
  size_t dot = e.name.find('.');
  if (dot != std::string::npos) {
    base = e.name.substr(0, dot);
    ext = e.name.substr(dot + 1);
  }
  std::string data(1, e.folder ? kFolderMark : ' ');
  if (ext.empty()) return data + base;  // the rest of the template shows
  return data + base + std::string(8 - std::min<size_t>(8, base.size()), ' ') + ext;
}

void fill_rows(Selector& s) {
  int count = int(s.entries.size());
  s.top = std::clamp(s.top, 0, std::max(0, count - kRows));
  for (int i = 0; i < kRows; ++i) {
    auto& text = s.entry_text[size_t(i)];
    text.fill(0);
    int index = s.top + i;
    std::string shown = index < count ? entry_display(s.entries[size_t(index)]) : " ";
    std::memcpy(text.data(), shown.data(), std::min(shown.size(), text.size() - 1));
    OBJECT& o = s.tree[size_t(kEntry0 + i)];
    o.ob_state = (index == s.picked && index < count) ? SELECTED : NORMAL;
  }
  // The slider: its share of the track is the share of the list shown.
  OBJECT& track = s.tree[kTrack];
  OBJECT& slider = s.tree[kSlider];
  int th = track.ob_height;
  int h = count > kRows ? std::max<int>(metrics().char_h, th * kRows / count) : th;
  int room = th - h;
  int y = count > kRows ? room * s.top / (count - kRows) : 0;
  slider.ob_height = WORD(h);
  slider.ob_y = WORD(y);
  std::string mask = s.pattern;
  std::memset(s.mask_text, 0, sizeof s.mask_text);
  std::memcpy(s.mask_text, mask.data(), std::min<size_t>(mask.size(), 24));
}

void redraw(Selector& s, int object) { redraw_object(s.tree.data(), object); }

// Reads the folder the directory line names and shows it.
void reread(Selector& s) {
  split_fsel_path(dir_field(s), s.directory, s.pattern);
  s.pattern = upper(s.pattern);
  read_fsel_folder(s.directory, s.pattern, s.entries);
  s.top = 0;
  s.picked = -1;
  fill_rows(s);
}

bool directory_changed(const Selector& s) {
  std::string d, p;
  split_fsel_path(dir_field(s), d, p);
  return upper(d) != upper(s.directory) || upper(p) != s.pattern;
}

// A folder whose line with the pattern does not fit the directory line is
// not opened: cut, the line would name another folder, and the program
// would get a name in it back.
bool show_folder(Selector& s, const std::string& directory) {
  if (directory.size() + s.pattern.size() > size_t(kDirPositions)) return false;
  set_dir_field(s, directory + s.pattern);
  reread(s);
  redraw(s, kDirField);
  redraw(s, kList);
  return true;
}

// Follows the slider until the button comes up. The events of the drag are
// still to come, or back in the queue: form_do looks ahead for a double
// click, so a quick drag may be over before this starts, and the mouse state
// then already shows the button up.
void drag_slider(Selector& s) {
  int count = int(s.entries.size());
  if (count <= kRows) return;
  GRECT track = object_rect(s.tree.data(), kTrack);
  int start_x, start_y, start_top = s.top;
  form_press_position(start_x, start_y);
  int room = std::max(1, track.g_h - s.tree[kSlider].ob_height);
  for (;;) {
    InputEvent e = input_wait();
    if (e.kind == InputEvent::Key || e.kind == InputEvent::Timer) continue;
    int top = start_top + (e.y - start_y) * (count - kRows) / room;
    if (top != s.top) {
      s.top = top;
      fill_rows(s);
      redraw(s, kList);
    }
    if (e.kind == InputEvent::ButtonUp && !(e.buttons & 1)) break;
  }
}

// form_do ended a pass with `result`: act on it. True to go on.
bool on_exit(OBJECT* tree, int result, void* data) {
  Selector& s = *static_cast<Selector*>(data);
  int object = result & 0x7FFF;
  bool twice = result & 0x8000;
  if (object == kCancel) {
    s.button = 0;
    return false;
  }
  if (directory_changed(s)) {
    // An edited directory line is read first; OK then stays for a look at it.
    reread(s);
    redraw(s, kList);
    if (object == kOk) {
      tree[kOk].ob_state &= UWORD(~SELECTED);
      redraw(s, kOk);
      return true;
    }
    if (object >= kEntry0 && object <= kEntryLast) return true;
  }
  switch (object) {
    case kOk:
      s.button = 1;
      return false;
    case kCloser:
      show_folder(s, parent_directory(s.directory));
      return true;
    case kUp:
    case kDown:
      s.top += object == kUp ? -1 : 1;
      fill_rows(s);
      redraw(s, kList);
      return true;
    case kTrack: {
      GRECT slider = object_rect(tree, kSlider);
      int px, py;
      form_press_position(px, py);
      s.top += py < slider.g_y ? -kRows : kRows;
      fill_rows(s);
      redraw(s, kList);
      return true;
    }
    case kSlider:
      drag_slider(s);
      return true;
    default:
      break;
  }
  if (object >= kEntry0 && object <= kEntryLast) {
    int index = s.top + object - kEntry0;
    if (index >= int(s.entries.size())) return true;
    const FselEntry& e = s.entries[size_t(index)];
    if (e.folder) {
      show_folder(s, s.directory + e.name + "\\");
      return true;
    }
    s.picked = index;
    set_selection(s, e.name);
    fill_rows(s);
    redraw(s, kList);
    redraw(s, kSelField);
    form_set_edit_object(tree, kSelField);
    if (twice) {
      s.button = 1;
      return false;
    }
  }
  return true;
}

}  // namespace

bool fsel_script_pick(const std::string& path, std::string& error) {
  Selector* s = g_active;
  if (!s || current_form() != s->tree.data()) {
    error = "no file selector on screen";
    return false;
  }
  size_t cut = path.find_last_of("\\/:");
  std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
  if (cut != std::string::npos) {
    std::string dir = path.substr(0, cut + 1);
    if (dir[0] == '/') {
      dir = host_path_to_dos(dir);
      if (!dir.empty() && dir.back() != '\\') dir += '\\';
    } else if (dir.find(':') == std::string::npos) {
      dir = s->directory + dir;
    }
    for (char& c : dir)
      if (c == '/') c = '\\';
    if (!show_folder(*s, upper(dir))) {
      error = "the folder '" + dir + "' does not fit the directory line (" +
              std::to_string(kDirPositions) + " characters with the pattern)";
      return false;
    }
  }
  if (!name.empty()) {
    std::string base = name.substr(0, name.find('.'));
    std::string ext = name.find('.') == std::string::npos ? "" : name.substr(name.find('.') + 1);
    if (base.size() > 8 || ext.size() > 3 || ext.find('.') != std::string::npos) {
      error = "'" + name + "' is not a DOS file name (8 + 3 characters)";
      return false;
    }
    // What a user can pick: a file of the list, or a name of the characters
    // the selection field takes, without a wildcard (the selector gives
    // back a file, never a pattern).
    bool listed = false;
    for (const FselEntry& e : s->entries) listed = listed || (!e.folder && e.name == upper(name));
    for (char c : base + ext) {
      if (!listed && validate_char('f', c) == 0) {
        error = "'" + name + "' is no selection the item selector can give (it cannot take '" +
                std::string(1, c) + "')";
        return false;
      }
    }
    set_selection(*s, name);
    redraw(*s, kSelField);
  }
  InputEvent key;
  key.kind = InputEvent::Key;
  key.key = 0x1C0D;  // Return: the default button, OK
  input_push(key);
  return true;
}

bool fsel_script_cancel(std::string& error) {
  Selector* s = g_active;
  if (!s || current_form() != s->tree.data()) {
    error = "no file selector on screen";
    return false;
  }
  GRECT r = object_rect(s->tree.data(), kCancel);
  script_click(r.g_x + r.g_w / 2, r.g_y + r.g_h / 2);
  return true;
}

}  // namespace gemrt::aes

extern "C" WORD fsel_input(char* path, char* file, WORD* button) {
  using namespace gemrt::aes;
  if (!path || !file) return 0;
  auto s = std::make_unique<Selector>();
  build(*s);
  std::string start(path, strnlen(path, kFselPathSize - 1));
  if (start.empty()) start = std::string(1, char('A' + DosCurrentDrive())) + ":\\*.*";
  std::string start_file(file, strnlen(file, kFselFileSize - 1));
  if (trace_enabled())
    trace_line("fsel_input path " + trace_quote(start) + " file " + trace_quote(start_file));
  set_dir_field(*s, upper(start));
  set_selection(*s, start_file);
  reread(*s);

  OBJECT* tree = s->tree.data();
  GRECT area = object_extent(tree, ROOT);
  save_area(area);
  objc_draw(tree, ROOT, MAX_DEPTH, area.g_x, area.g_y, area.g_w, area.g_h);
  Selector* outer = g_active;
  g_active = s.get();
  set_form_kind(FormKind::FileSelector);
  form_do_hooked(tree, kSelField, on_exit, s.get());
  g_active = outer;
  restore_area(area);

  std::string out_path = dir_field(*s), out_file = selection(*s);
  std::memcpy(path, out_path.c_str(), std::min(out_path.size(), kFselPathSize - 1) + 1);
  path[std::min(out_path.size(), kFselPathSize - 1)] = 0;
  size_t n = std::min(out_file.size(), kFselFileSize - 1);
  std::memcpy(file, out_file.data(), n);
  file[n] = 0;
  if (button) *button = WORD(s->button);
  if (trace_enabled())
    trace_line("fsel_input " + std::string(s->button ? "OK" : "Cancel") + " path " +
               trace_quote(out_path) + " file " + trace_quote(out_file));
  return 1;
}

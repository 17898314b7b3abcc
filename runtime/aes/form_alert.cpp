// form_alert: builds the alert's object tree from its string, shows it in
// the middle of the desktop, lets the user press one of its buttons and puts
// the screen back.
#include <algorithm>
#include <array>
#include <cstring>

#include "format/rsc/rsc_layout.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/form_alert.h"
#include "runtime/aes/trace.h"
#include "runtime/screen/screen.h"
#include "vdi.h"

namespace gemrt::aes {

namespace {

constexpr int kMaxObjects = 1 + 1 + kAlertMaxLines + kAlertMaxButtons;
// A 2-pixel red border inside the box, black text, white hollow fill.
constexpr LONG kBoxSpec = LONG(box_spec(0, 2, 0x2100));

struct AlertTree {
  std::array<OBJECT, kMaxObjects> objects{};
  std::array<std::array<char, kAlertMaxLineChars + 1>, kAlertMaxLines> lines{};
  std::array<std::array<char, kAlertMaxButtonChars + 1>, kAlertMaxButtons> buttons{};
  std::array<WORD, 64> icon{};
  BITBLK image{};
  int count = 0;
  std::vector<int> button_objects;

  int add(int type, int flags, void* spec, int x, int y, int w, int h) {
    OBJECT& o = objects[size_t(count)];
    set_object(o, type, flags, spec, x, y, w, h);
    if (count > 0) {  // a child of the root
      OBJECT& root = objects[0];
      if (root.ob_tail == NIL) root.ob_head = WORD(count);
      else objects[size_t(root.ob_tail)].ob_next = WORD(count);
      root.ob_tail = WORD(count);
      o.ob_next = 0;
    }
    return count++;
  }
};

void copy_piece(char* out, size_t size, const std::string& s) {
  size_t n = std::min(size - 1, s.size());
  std::memcpy(out, s.data(), n);
  out[n] = 0;
}

// The shadow GEM gives its alert box: a band of black 50 % grey, drawn over
// what is behind it, 8 pixels wide along the right and the bottom edge,
// starting 10 pixels in from the top and left corners.
constexpr int kShadowWidth = 8, kShadowInset = 10;

void build(AlertTree& t, const AlertText& alert, int default_button) {
  const Metrics& m = metrics();
  int cw = m.char_w, ch = m.char_h;
  // The box and its shadow on the screen, whatever its width.
  AlertLayout l = layout_alert(alert, m.char_h, std::max(1, (m.screen_w - kShadowWidth) / cw));
  int w = l.width * cw, h = l.height * ch - l.height_trim;
  GRECT desk = desktop_area();
  int x = (m.screen_w - w) / 2;
  if (x + w + kShadowWidth > m.screen_w) x = m.screen_w - w - kShadowWidth;
  if (x < 0) x = 0;
  int y = desk.g_y + (desk.g_h - h) / 2;
  if (y + h + kShadowWidth > m.screen_h) y = m.screen_h - h - kShadowWidth;
  if (y < desk.g_y) y = desk.g_y;
  t.add(G_BOX, 0, reinterpret_cast<void*>(intptr_t(kBoxSpec)), x, y, w, h);
  if (const WORD* bits = alert_icon_bits(alert.icon)) {
    std::memcpy(t.icon.data(), bits, sizeof(WORD) * 64);
    t.image = BITBLK{t.icon.data(), 4, 32, 0, 0, 1};
    t.add(G_IMAGE, 0, &t.image, l.icon_col * cw, l.icon_row * ch, 32, 32);
  }
  for (size_t i = 0; i < alert.lines.size(); ++i) {
    copy_piece(t.lines[i].data(), size_t(std::max(1, l.text_width)) + 1, alert.lines[i]);
    t.add(G_STRING, 0, t.lines[i].data(), l.text_col * cw, (l.text_row + int(i)) * ch,
          std::max(1, l.text_width) * cw, ch);
  }
  for (size_t i = 0; i < alert.buttons.size(); ++i) {
    copy_piece(t.buttons[i].data(), std::min(t.buttons[i].size(), size_t(std::max(1, l.button_width - 2)) + 1),
               alert.buttons[i]);
    int flags = SELECTABLE | EXIT | (int(i) + 1 == default_button ? DEFAULT : 0);
    int index = t.add(G_BUTTON, flags, t.buttons[i].data(), l.button_col * cw,
                      (l.button_row0 + 2 * int(i)) * ch, l.button_width * cw, ch);
    t.button_objects.push_back(index);
  }
  t.objects[size_t(t.count - 1)].ob_flags |= LASTOB;
}

std::string joined(const std::vector<std::string>& pieces) {
  std::string s;
  for (size_t i = 0; i < pieces.size(); ++i) s += (i ? "|" : "") + pieces[i];
  return s;
}

GRECT with_shadow(const GRECT& box) {
  return GRECT{box.g_x, box.g_y, WORD(box.g_w + kShadowWidth), WORD(box.g_h + kShadowWidth)};
}

void draw_shadow(const GRECT& box) {
  WORD h = vdi_handle();
  if (!h) return;
  int left = box.g_x, top = box.g_y;
  int right = box.g_x + box.g_w - 1, bottom = box.g_y + box.g_h - 1;
  vswr_mode(h, 2);  // transparent: the 0 bits leave the screen alone
  vsf_perimeter(h, 0);
  vsf_interior(h, 2);
  vsf_style(h, 4);
  vsf_color(h, 1);
  WORD beside[4] = {WORD(right + 1), WORD(top + kShadowInset), WORD(right + kShadowWidth),
                    WORD(bottom + kShadowWidth)};
  WORD below[4] = {WORD(left + kShadowInset), WORD(bottom + 1), WORD(right),
                   WORD(bottom + kShadowWidth)};
  vr_recfl(h, beside);
  vr_recfl(h, below);
  vswr_mode(h, 1);
}

// The mouse must be visible while the user answers.
struct MouseShown {
  bool was_hidden = false;
  MouseShown() {
    if (screen_ready() && !screen().mouse_visible()) {
      was_hidden = true;
      graf_mouse(M_ON, nullptr);
    }
  }
  ~MouseShown() {
    if (was_hidden) graf_mouse(M_OFF, nullptr);
  }
};

}  // namespace

// Shows a parsed alert; gives the button number (1..3).
WORD show_alert(const AlertText& alert, WORD default_button) {
  if (trace_enabled())
    trace_line("alert icon " + std::to_string(alert.icon) + " text " +
               trace_quote(joined(alert.lines)) + " buttons " +
               trace_quote(joined(alert.buttons)) + " default " + std::to_string(default_button));
  AlertTree tree;
  build(tree, alert, default_button);
  GRECT box = object_extent(tree.objects.data(), ROOT);
  GRECT area = with_shadow(box);
  save_area(area);
  graf_mouse(ARROW, nullptr);
  MouseShown mouse;
  objc_draw(tree.objects.data(), ROOT, MAX_DEPTH, area.g_x, area.g_y, area.g_w, area.g_h);
  set_clip(&area);
  draw_shadow(box);
  set_clip(nullptr);
  set_alert_buttons(tree.button_objects);
  set_form_kind(FormKind::Alert);
  int object = form_do_hooked(tree.objects.data(), 0, nullptr, nullptr) & 0x7FFF;
  set_alert_buttons({});
  restore_area(area);
  WORD number = 1;
  for (size_t i = 0; i < tree.button_objects.size(); ++i)
    if (tree.button_objects[i] == object) number = WORD(i + 1);
  if (trace_enabled())
    trace_line("alert answer " + std::to_string(number) + " " +
               trace_quote(alert.buttons[size_t(number - 1)]));
  return number;
}

}  // namespace gemrt::aes

extern "C" WORD form_alert(WORD default_button, const char* string) {
  using namespace gemrt::aes;
  AlertText alert = parse_alert(string);
  if (!alert.valid) {
    if (trace_enabled())
      trace_line("alert malformed " + trace_quote(string ? std::string(string, strnlen(string, 256)) : ""));
    return 0;
  }
  if (default_button < 0 || default_button > WORD(alert.buttons.size())) default_button = 0;
  return show_alert(alert, default_button);
}

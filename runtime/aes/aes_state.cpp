/*
 * Keeps the AES's one open VDI workstation, the metrics measured when it opened and a stack of
 * saved screen areas, and builds the object and rectangle arithmetic on them. Drawing, clipping
 * and saving go through vdi_handle, which opens the workstation on demand and fills in the
 * metrics, so a size read before that call is a default. Opening or closing a workstation empties
 * the stack. Object helpers go from ob_spec to thickness to extent, and that extent is what a
 * caller can save before drawing and restore afterwards.
 */
#include "runtime/aes/aes_state.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "format/rsc/rsc_layout.h"
#include "runtime/runtime.h"
#include "runtime/vdi/dispatch.h"
#include "runtime/vdi/workstation.h"
#include "vdi.h"

namespace gemrt::aes {
namespace {

Metrics g_metrics;
WORD g_handle = 0;
// Sizes the buffers of save_area; 4 stands when the device reports no plane count.
int g_planes = 4;

// `form` holds the address of the buffer in `pixels`. Moving the struct keeps that buffer in
// place, but a copy would still point at the original's pixels.
struct SavedArea {
  GRECT area;
  MFDB form;
  std::vector<WORD> pixels;
};
// A stack: the latest save is at the back.
std::vector<SavedArea> g_saved;


}  // namespace

const Metrics& metrics() { return g_metrics; }

// Unlike vdi_handle, this does not open a workstation that is missing.
bool workstation_ready() { return g_handle > 0 && runtime_is_open() && workstation(g_handle); }

WORD vdi_handle() {
  if (!runtime_is_open()) {
    g_handle = 0;
    return 0;
  }
  // A runtime closed and opened again has none of its old workstations.
  if (g_handle > 0 && workstation(g_handle)) return g_handle;
  g_handle = 0;
  // Pixels saved from the old screen must not be put back on the new one.
  g_saved.clear();
  WORD work_in[11];
  for (int i = 0; i < 10; ++i) work_in[i] = 1;
  // 2 selects raster coordinates, with y counted downwards from the top.
  work_in[10] = 2;
  WORD work_out[57] = {};
  // Goes in as the physical handle and comes back as the virtual one, or 0 on failure; g_handle
  // then stays 0 and the next call tries again.
  WORD handle = vdi_physical_handle();
  v_opnvwk(work_in, &handle, work_out);
  if (handle <= 0) return 0;
  g_handle = handle;
  Metrics m;
  // The VDI reports the largest coordinate, so 639 means a width of 640.
  if (work_out[0] > 0) m.screen_w = work_out[0] + 1;
  if (work_out[1] > 0) m.screen_h = work_out[1] + 1;
  // The box around a character is 2 wider and 3 higher.
  m.char_w = 8;
  // Needs screen_h from above: 480 lines give a cell of 16 and a box_h of 19.
  m.char_h = system_cell_height(m.screen_h);
  m.box_w = m.char_w + 2;
  m.box_h = m.char_h + 3;
  m.small_w = 6;
  m.small_h = 6;
  g_metrics = m;
  WORD extended[57] = {};
  vq_extnd(g_handle, 1, extended);
  if (extended[4] > 0) g_planes = extended[4];
  return g_handle;
}

int system_cell_height(int screen_lines) {
  return screen_lines >= 400 ? 16 : screen_lines >= 350 ? 14 : 8;
}

// `spec` is stored as given, so what it points to must outlive the tree. The flags are replaced
// outright, so LASTOB has to be set after this call.
void set_object(OBJECT& o, int type, int flags, void* spec, int x, int y, int w, int h) {
  o.ob_next = o.ob_head = o.ob_tail = NIL;
  o.ob_type = UWORD(type);
  o.ob_flags = UWORD(flags);
  o.ob_state = NORMAL;
  o.ob_spec = spec;
  o.ob_x = WORD(x);
  o.ob_y = WORD(y);
  o.ob_width = WORD(w);
  o.ob_height = WORD(h);
}

void close_workstation() {
  if (g_handle > 0 && runtime_is_open() && workstation(g_handle)) v_clsvwk(g_handle);
  g_handle = 0;
  g_saved.clear();
}

// On a 640x480 screen with a box_h of 19 this is 0,19 with size 640x461.
GRECT desktop_area() {
  const Metrics& m = metrics();
  return GRECT{0, WORD(m.box_h), WORD(m.screen_w), WORD(m.screen_h - m.box_h)};
}

void set_clip(const GRECT* area) {
  WORD h = vdi_handle();
  if (!h) return;
  if (!area) {
    WORD pxy[4] = {0, 0, WORD(metrics().screen_w - 1), WORD(metrics().screen_h - 1)};
    vs_clip(h, 0, pxy);
    return;
  }
  // The VDI takes inclusive corners: x 10 with width 5 clips to 10..14.
  WORD pxy[4] = {area->g_x, area->g_y, WORD(area->g_x + area->g_w - 1),
                 WORD(area->g_y + area->g_h - 1)};
  vs_clip(h, 1, pxy);
}

void* object_spec(const OBJECT* object) {
  if (!object) return nullptr;
  if ((object->ob_flags & INDIRECT) && object->ob_spec) return *static_cast<void**>(object->ob_spec);
  return object->ob_spec;
}

TEDINFO* object_tedinfo(const OBJECT* object) {
  // The type is in the low byte; the high byte is masked off so that a value there does not hide
  // it.
  switch (object->ob_type & 0xFF) {
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT:
      return static_cast<TEDINFO*>(object_spec(object));
    default:
      return nullptr;
  }
}

// A negative thickness lies outside the object's rectangle, a positive one inside; object_extent
// relies on the sign.
int object_thickness(const OBJECT* object) {
  switch (object->ob_type & 0xFF) {
    case G_BOX:
    case G_IBOX:
    case G_BOXCHAR:
      // Box types pack their values into ob_spec itself, so the pointer is read as a number and
      // not followed.
      return box_spec_thickness(uint32_t(intptr_t(object_spec(object))));
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT: {
      const TEDINFO* ted = object_tedinfo(object);
      return ted ? ted->te_thickness : 0;
    }
    case G_TITLE:
      return 1;  // no border, but the selection leaves a pixel all round
    case G_BUTTON: {
      // A plain button gives -1, one with EXIT -2, and one with both EXIT and DEFAULT -3.
      int t = -1;
      if (object->ob_flags & EXIT) --t;
      if (object->ob_flags & DEFAULT) --t;
      return t;
    }
    default:
      return 0;
  }
}

int object_colour_word(const OBJECT* object) {
  switch (object->ob_type & 0xFF) {
    case G_BOX:
    case G_IBOX:
    case G_BOXCHAR:
      return int(box_spec_colour(uint32_t(intptr_t(object_spec(object)))));
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT: {
      const TEDINFO* ted = object_tedinfo(object);
      // UWORD keeps a colour word with its top bit set from turning negative as an int.
      return ted ? UWORD(ted->te_color) : 0x1100;
    }
    default:
      return 0x1100;  // black border and text, white hollow fill
  }
}

GRECT object_rect(const OBJECT* tree, int object) {
  WORD x = 0, y = 0;
  objc_offset(const_cast<OBJECT*>(tree), WORD(object), &x, &y);
  const OBJECT& o = tree[object];
  return GRECT{x, y, o.ob_width, o.ob_height};
}

// For a shadowed button of thickness -3, x and y move out by 3 and the width grows by 12: 3 of
// border on both sides and 6 of shadow on the right.
GRECT object_extent(const OBJECT* tree, int object) {
  GRECT r = object_rect(tree, object);
  const OBJECT& o = tree[object];
  int t = object_thickness(&o);
  int a = t < 0 ? -t : t;
  int out = t < 0 ? a : 0;
  if (o.ob_state & SHADOWED) {
    // The shadow reaches 2a beyond the outer frame on the right and below.
    GRECT e{WORD(r.g_x - out), WORD(r.g_y - out), WORD(r.g_w + 2 * out + 2 * a),
            WORD(r.g_h + 2 * out + 2 * a)};
    r = e;
  } else {
    r = rect_grow(r, out);
  }
  if (o.ob_state & OUTLINED) {
    // The outline is measured from the object's own rectangle, not from its border, so the larger
    // reach on each side is taken.
    GRECT outline = rect_grow(object_rect(tree, object), 3);
    int x0 = std::min(r.g_x, outline.g_x), y0 = std::min(r.g_y, outline.g_y);
    int x1 = std::max(r.g_x + r.g_w, outline.g_x + outline.g_w);
    int y1 = std::max(r.g_y + r.g_h, outline.g_y + outline.g_h);
    r = GRECT{WORD(x0), WORD(y0), WORD(x1 - x0), WORD(y1 - y0)};
  }
  return r;
}

// Template "__/__" with text "0512" gives "05/12". Positions left over show "_", and text beyond
// the last position is dropped.
std::string formatted_text(const TEDINFO* ted) {
  std::string out;
  if (!ted) return out;
  const char* text = ted->te_ptext ? ted->te_ptext : "";
  if (text[0] == '@') text = "";
  const char* tmpl = ted->te_ptmplt;
  if (!tmpl) return text;
  size_t positions = 0;
  for (const char* p = tmpl; *p; ++p)
    if (*p == '_') ++positions;
  size_t len = 0;
  while (text[len] && len < positions) ++len;
  // Right-justified fields fill their positions from the right.
  size_t skip = ted->te_just == TE_RIGHT ? positions - len : 0;
  size_t position = 0, next = 0;
  for (const char* p = tmpl; *p; ++p) {
    if (*p != '_') {
      out += *p;
      continue;
    }
    if (position >= skip && next < len)
      out += text[next++];
    else
      out += '_';
    ++position;
  }
  return out;
}

// `out` is set even without an overlap, then with a zero width or height. Edges that merely touch
// do not count as overlapping.
bool rect_intersect(const GRECT& a, const GRECT& b, GRECT& out) {
  int x0 = std::max(a.g_x, b.g_x), y0 = std::max(a.g_y, b.g_y);
  int x1 = std::min(a.g_x + a.g_w, b.g_x + b.g_w), y1 = std::min(a.g_y + a.g_h, b.g_y + b.g_h);
  out = GRECT{WORD(x0), WORD(y0), WORD(std::max(0, x1 - x0)), WORD(std::max(0, y1 - y0))};
  return x1 > x0 && y1 > y0;
}

GRECT rect_grow(const GRECT& r, int by) {
  return GRECT{WORD(r.g_x - by), WORD(r.g_y - by), WORD(r.g_w + 2 * by), WORD(r.g_h + 2 * by)};
}

void save_area(const GRECT& area) {
  // Comes first, because opening the workstation sets the metrics used below and clears old saves.
  WORD h = vdi_handle();
  GRECT screen{0, 0, WORD(metrics().screen_w), WORD(metrics().screen_h)};
  GRECT r;
  if (!h || !rect_intersect(area, screen, r)) {
    // An entry without pixels keeps saves and restores paired when there is nothing to copy.
    g_saved.push_back(SavedArea{area, MFDB{}, {}});
    return;
  }
  SavedArea saved;
  saved.area = r;
  // Rows are whole 16-bit words: a width of 20 takes 2.
  int words = (r.g_w + 15) / 16;
  // Room for any device form: up to 8 planes, or one byte a pixel.
  saved.pixels.assign(size_t(words) * r.g_h * std::max(g_planes, 8), 0);
  saved.form = MFDB{saved.pixels.data(), WORD(words * 16), r.g_h, WORD(words), 0,
                    WORD(g_planes), 0, 0, 0};
  // A form with a null address stands for the screen itself.
  MFDB screen_form{};
  WORD pxy[8] = {r.g_x, r.g_y, WORD(r.g_x + r.g_w - 1), WORD(r.g_y + r.g_h - 1),
                 0, 0, WORD(r.g_w - 1), WORD(r.g_h - 1)};
  set_clip(nullptr);
  vro_cpyfm(h, 3, pxy, &screen_form, &saved.form);
  g_saved.push_back(std::move(saved));
}

// An overlap with a save is enough to match it, and an empty `area` matches the latest one.
bool restore_area(const GRECT& area) {
  WORD h = vdi_handle();
  for (size_t i = g_saved.size(); i-- > 0;) {
    SavedArea& saved = g_saved[i];
    GRECT r;
    if (!rect_intersect(area, saved.area, r) && area.g_w > 0 && area.g_h > 0) continue;
    if (h && !saved.pixels.empty() && rect_intersect(area, saved.area, r)) {
      MFDB screen_form{};
      // The buffer starts at the saved area's corner: saved at x 100 and restored at x 110, the
      // copy reads from column 10.
      int sx = r.g_x - saved.area.g_x, sy = r.g_y - saved.area.g_y;
      WORD pxy[8] = {WORD(sx), WORD(sy), WORD(sx + r.g_w - 1), WORD(sy + r.g_h - 1),
                     r.g_x, r.g_y, WORD(r.g_x + r.g_w - 1), WORD(r.g_y + r.g_h - 1)};
      // A clip left from earlier drawing would cut the copy short; clipping stays off afterwards.
      set_clip(nullptr);
      vro_cpyfm(h, 3, pxy, &saved.form, &screen_form);
    }
    // Destroys `saved` and its buffer, so it has to follow the copy.
    g_saved.resize(i);
    return true;
  }
  return false;
}

}  // namespace gemrt::aes

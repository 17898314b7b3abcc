/*
 * Runs an object-tree dialog and changes or reads its objects, redrawing one object at once or
 * several together. run_dialog leaves the centred rectangle in shown_area, and later draw and
 * finish calls reuse it, so a show has to come first. change_object passes an object's rectangle
 * either to the screen or into the pending one, which waits until a later call draws or drops it.
 * Both rectangles are shared by the whole file, so they serve one dialog at a time.
 */
#include "apps/gravolin/dialog.h"

#include <cstring>

#include "format/rsc/rsc_layout.h"

namespace {

GRECT shown_area{0, 0, 0, 0};
GRECT pending{0, 0, 0, 0};
bool have_pending = false;

// No resource tree has more levels or objects: ends walks of broken trees.
constexpr int kMaxSteps = 4096;

// The high byte of ob_type is masked off, so a value there does not hide a text object. Other
// types give null, as their ob_spec is not a TEDINFO; callers test for it.
TEDINFO* tedinfo_of(OBJECT* tree, int object) {
  switch (tree[object].ob_type & 0xFF) {
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT:
      return static_cast<TEDINFO*>(tree[object].ob_spec);
    default:
      return nullptr;
  }
}

void draw_area(OBJECT* tree, const GRECT& r) {
  objc_draw(tree, ROOT, MAX_DEPTH, r.g_x, r.g_y, r.g_w, r.g_h);
}

void add_pending(const GRECT& r) {
  if (!have_pending) {
    pending = r;
    have_pending = true;
    return;
  }
  // Grows the pending area to the smallest rectangle around both: 10,10 sized 20 x 20 joined with
  // 40,5 sized 10 x 10 gives 10,5 sized 40 x 25.
  const int x0 = r.g_x < pending.g_x ? r.g_x : pending.g_x;
  const int y0 = r.g_y < pending.g_y ? r.g_y : pending.g_y;
  const int x1 = r.g_x + r.g_w > pending.g_x + pending.g_w ? r.g_x + r.g_w : pending.g_x + pending.g_w;
  const int y1 = r.g_y + r.g_h > pending.g_y + pending.g_h ? r.g_y + r.g_h : pending.g_y + pending.g_h;
  pending = GRECT{static_cast<WORD>(x0), static_cast<WORD>(y0), static_cast<WORD>(x1 - x0),
                  static_cast<WORD>(y1 - y0)};
}

}  // namespace

WORD run_dialog(int flags, OBJECT* tree, WORD start) {
  GRECT& r = shown_area;
  if (flags & kDialogShow) {
    form_center(tree, &r.g_x, &r.g_y, &r.g_w, &r.g_h);
    form_dial(FMD_START, 0, 0, 0, 0, r.g_x, r.g_y, r.g_w, r.g_h);
  }
  if (flags & (kDialogShow | kDialogDraw)) draw_area(tree, r);
  WORD result = -1;
  if (flags & (kDialogShow | kDialogDraw | kDialogRun)) result = form_do(tree, start);
  // Finish alone skips form_do, so the result stays -1.
  if (flags & kDialogFinish) form_dial(FMD_FINISH, 0, 0, 0, 0, r.g_x, r.g_y, r.g_w, r.g_h);
  return result;
}

GRECT dialog_area() { return shown_area; }

void change_object(int mode, OBJECT* tree, int object, UWORD bits, bool set) {
  // The state changes before the drawing below, because objc_draw shows the object from its
  // ob_state. The other modes ignore bits and set.
  if (mode == kChangeNow || mode == kChangeLater) set_state(tree, object, bits, set);
  switch (mode) {
    case kChangeNow:
    case kRedrawNow:
      draw_area(tree, object_area(tree, object));
      // An immediate redraw also drops the gathered area, so draw that first if it is still
      // needed.
      have_pending = false;
      break;
    case kChangeLater:
    case kAddArea:
      add_pending(object_area(tree, object));
      break;
    case kDrawPending:
      if (have_pending) draw_area(tree, pending);
      have_pending = false;
      break;
    default:
      break;
  }
}

void set_state(OBJECT* tree, int object, UWORD bits, bool set) {
  if (set) {
    tree[object].ob_state = static_cast<UWORD>(tree[object].ob_state | bits);
  } else {
    tree[object].ob_state = static_cast<UWORD>(tree[object].ob_state & ~bits);
  }
}

UWORD test_state(OBJECT* tree, int object, UWORD bits) {
  return static_cast<UWORD>(tree[object].ob_state & bits);
}

int text_capacity(OBJECT* tree, int object) {
  const TEDINFO* ted = tedinfo_of(tree, object);
  if (!ted || !ted->te_ptext || ted->te_txtlen < 1) return 0;
  return ted->te_txtlen - 1;
}

int set_text(OBJECT* tree, int object, const char* text) {
  TEDINFO* ted = tedinfo_of(tree, object);
  if (!ted || !ted->te_ptext || ted->te_txtlen < 1) return 0;
  // A te_txtlen of 13 leaves room for 12 characters and the NUL; longer text is cut there.
  const size_t room = static_cast<size_t>(ted->te_txtlen - 1);
  const size_t length = strnlen(text, room);
  std::memcpy(ted->te_ptext, text, length);
  ted->te_ptext[length] = '\0';
  return static_cast<int>(length);
}

int get_text(OBJECT* tree, int object, char* buffer, int size) {
  if (size <= 0) return 0;
  const TEDINFO* ted = tedinfo_of(tree, object);
  size_t length = 0;
  if (ted && ted->te_ptext && ted->te_txtlen > 0) {
    length = strnlen(ted->te_ptext, static_cast<size_t>(ted->te_txtlen));
    if (length > static_cast<size_t>(size - 1)) length = static_cast<size_t>(size - 1);
    std::memcpy(buffer, ted->te_ptext, length);
  }
  // An object without text gives an empty string and the result 1; a size of 0 or less leaves the
  // buffer untouched and gives 0.
  buffer[length] = '\0';
  return static_cast<int>(length) + 1;
}

int selected_child(OBJECT* tree, int parent, UWORD bits, int depth) {
  int object = tree[parent].ob_head;
  int level = 1;
  for (int steps = 0; object != NIL && object != parent && steps < kMaxSteps; ++steps) {
    if (tree[object].ob_state & bits) return object;
    if (tree[object].ob_head != NIL && level < depth) {
      object = tree[object].ob_head;
      ++level;
      continue;
    }
    // The last child's ob_next is its parent: climb until a sibling follows.
    int next = tree[object].ob_next;
    // A next object whose ob_tail is this one is its parent, not a sibling. Climbing takes level
    // down again, so the depth limit holds for the following branch, and it shares the step limit
    // with the outer loop.
    while (next != NIL && next != parent && tree[next].ob_tail == object && steps < kMaxSteps) {
      object = next;
      --level;
      next = tree[object].ob_next;
      ++steps;
    }
    object = next;
  }
  return -1;
}

GRECT object_area(OBJECT* tree, int object) {
  WORD x = 0, y = 0;
  objc_offset(tree, static_cast<WORD>(object), &x, &y);
  GRECT r{x, y, tree[object].ob_width, tree[object].ob_height};
  int thickness = 0;
  switch (tree[object].ob_type & 0xFF) {
    case G_BOX:
    case G_IBOX:
    case G_BOXCHAR:
      thickness = box_spec_thickness(static_cast<uint32_t>(OB_SPEC_VALUE(&tree[object])));
      break;
    case G_TEXT:
    case G_BOXTEXT:
    case G_FTEXT:
    case G_FBOXTEXT:
      if (const TEDINFO* ted = tedinfo_of(tree, object)) thickness = ted->te_thickness;
      break;
    default:
      break;
  }
  // A negative thickness is a border outside the object: at -2, an object at x 50 and 100 wide
  // becomes x 48 and 104 wide. An inside border needs no extra room.
  if (thickness < 0) {
    r.g_x = static_cast<WORD>(r.g_x + thickness);
    r.g_y = static_cast<WORD>(r.g_y + thickness);
    r.g_w = static_cast<WORD>(r.g_w - 2 * thickness);
    r.g_h = static_cast<WORD>(r.g_h - 2 * thickness);
  }
  return r;
}

// The object library: drawing trees, finding objects by position, their
// screen offsets and state changes.
#include "runtime/aes/objc.h"

#include "runtime/aes/aes_state.h"
#include "runtime/aes/objc_look.h"

namespace gemrt::aes {

// Draws trees, finds the object under a point, computes screen offsets and changes states, all by
// following the index links between objects. Positions are relative to the parent, so objc_draw
// and objc_find first sum the offsets above the start object and then let a recursive walk add
// each object's own. The last child's ob_next leads back to its parent, which is how both the
// upward search and the child loops know where to stop. Step and depth limits end a walk over
// damaged links.
int object_parent(const OBJECT* tree, int object) {
  if (!tree || object < 0) return NIL;
  int current = object;
  for (int steps = 0; steps < kMaxWalkSteps; ++steps) {
    int next = tree[current].ob_next;
    if (next < 0) return NIL;
    // Only a parent has the object just left as its ob_tail; a sibling does not. With children 1
    // and 2 under 0, starting at 1 goes to 2, then to 0, whose ob_tail is 2, so 0 is returned.
    if (tree[next].ob_tail == current) return next;
    current = next;
  }
  return NIL;
}

namespace {

// One step budget is shared by reference through the whole recursion, so it bounds the total
// visits and not those of one level.
struct Walk {
  OBJECT* tree;
  int steps = 0;
  bool spend() { return ++steps <= kMaxWalkSteps; }
};

void draw_walk(Walk& walk, int object, int depth, int level, int x, int y, const GRECT& clip) {
  if (!walk.spend() || level > kMaxWalkDepth) return;
  OBJECT& o = walk.tree[object];
  if (o.ob_flags & HIDETREE) return;
  int ox = x + o.ob_x, oy = y + o.ob_y;
  GRECT extent = object_extent(walk.tree, object);
  GRECT visible;
  // An object outside the clip is skipped alone; its children are still walked, as they may reach
  // beyond it.
  if (rect_intersect(extent, clip, visible)) draw_object(walk.tree, object, ox, oy, clip);
  if (depth <= 0) return;
  for (int child = o.ob_head; child >= 0 && child != object; child = walk.tree[child].ob_next) {
    draw_walk(walk, child, depth - 1, level + 1, ox, oy, clip);
    if (walk.steps > kMaxWalkSteps) return;
  }
}

int find_walk(Walk& walk, int object, int depth, int level, int x, int y, int mx, int my) {
  if (!walk.spend() || level > kMaxWalkDepth) return NIL;
  const OBJECT& o = walk.tree[object];
  if (o.ob_flags & HIDETREE) return NIL;
  int ox = x + o.ob_x, oy = y + o.ob_y;
  // The right and bottom edges are exclusive: x 10 with width 5 hits 10 to 14. A miss also rules
  // out the children, even those lying outside their parent.
  if (mx < ox || my < oy || mx >= ox + o.ob_width || my >= oy + o.ob_height) return NIL;
  int found = object;
  if (depth <= 0) return found;
  // Later siblings are drawn over earlier ones, so the last hit wins.
  for (int child = o.ob_head; child >= 0 && child != object; child = walk.tree[child].ob_next) {
    int hit = find_walk(walk, child, depth - 1, level + 1, ox, oy, mx, my);
    if (hit != NIL) found = hit;
    if (walk.steps > kMaxWalkSteps) break;
  }
  return found;
}

}  // namespace
}  // namespace gemrt::aes

using namespace gemrt::aes;

extern "C" WORD objc_offset(OBJECT* tree, WORD object, WORD* x, WORD* y) {
  int ox = 0, oy = 0;
  if (tree && object >= 0) {
    int current = object;
    for (int level = 0; current != NIL && level < kMaxWalkSteps; ++level) {
      ox += tree[current].ob_x;
      oy += tree[current].ob_y;
      current = object_parent(tree, current);
    }
  }
  if (x) *x = WORD(ox);
  if (y) *y = WORD(oy);
  return tree && object >= 0 ? 1 : 0;
}

extern "C" WORD objc_draw(OBJECT* tree, WORD start, WORD depth, WORD x, WORD y, WORD w, WORD h) {
  if (!tree || start < 0 || !vdi_handle()) return 0;
  GRECT clip{x, y, w, h};
  if (w <= 0 || h <= 0) return 1;
  set_clip(&clip);
  WORD px = 0, py = 0;
  int parent = object_parent(tree, start);
  // The parent's offset, not the start's, because the walk adds the start's own position.
  if (parent != NIL) objc_offset(tree, WORD(parent), &px, &py);
  Walk walk{tree};
  draw_walk(walk, start, depth, 0, px, py, clip);
  set_clip(nullptr);
  return 1;
}

extern "C" WORD objc_find(OBJECT* tree, WORD start, WORD depth, WORD x, WORD y) {
  if (!tree || start < 0) return NIL;
  WORD px = 0, py = 0;
  int parent = object_parent(tree, start);
  if (parent != NIL) objc_offset(tree, WORD(parent), &px, &py);
  Walk walk{tree};
  return WORD(find_walk(walk, start, depth, 0, px, py, x, y));
}

extern "C" WORD objc_change(OBJECT* tree, WORD object, WORD /*reserved*/, WORD x, WORD y, WORD w,
                            WORD h, WORD new_state, WORD redraw) {
  if (!tree || object < 0) return 0;
  OBJECT& o = tree[object];
  UWORD old_state = o.ob_state;
  // Stored before any drawing, since the redraws below read the state from the tree.
  o.ob_state = UWORD(new_state);
  if (!redraw || !vdi_handle()) return 1;
  GRECT clip{x, y, w, h};
  if (w <= 0 || h <= 0) return 1;
  int type = o.ob_type & 0xFF;
  WORD ox = 0, oy = 0;
  objc_offset(tree, object, &ox, &oy);
  if (((old_state ^ UWORD(new_state)) == SELECTED) && look_extended(tree)) {
    // The later look shows a selection by a ring, a tick or a pressed
    // button, drawn over what lies beneath: the tree is drawn again over
    // the object (and the frame a default button has round it).
    GRECT around{WORD(ox), WORD(oy), o.ob_width, o.ob_height}, area;
    if (!rect_intersect(rect_grow(around, 6), clip, area)) return 1;
    return objc_draw(tree, ROOT, MAX_DEPTH, area.g_x, area.g_y, area.g_w, area.g_h);
  }
  // When SELECTED alone changed, one XOR pass turns the old picture into the new one, either way.
  if (((old_state ^ UWORD(new_state)) == SELECTED) && type != G_ICON && type != G_USERDEF) {
    set_clip(&clip);
    invert_object(tree, object, ox, oy);
    set_clip(nullptr);
    return 1;
  }
  return objc_draw(tree, object, MAX_DEPTH, x, y, w, h);
}

// form_center: a dialog tree centred on the desktop's work area.
#include "aes.h"
#include "runtime/aes/aes_state.h"

extern "C" WORD form_center(OBJECT* tree, WORD* x, WORD* y, WORD* w, WORD* h) {
  if (!tree) return 0;
  GRECT desk = gemrt::aes::desktop_area();
  OBJECT& root = tree[0];
  root.ob_x = WORD(desk.g_x + (desk.g_w - root.ob_width) / 2);
  root.ob_y = WORD(desk.g_y + (desk.g_h - root.ob_height) / 2);
  // The rectangle given back holds the outline and shadow too, so that it is
  // the area to save and restore.
  GRECT extent = gemrt::aes::object_extent(tree, 0);
  // A dialog larger than the desktop keeps its top left corner (title and
  // first fields) on the screen rather than hanging off both edges.
  if (extent.g_x < 0) {
    root.ob_x = WORD(root.ob_x - extent.g_x);
    extent.g_x = 0;
  }
  if (extent.g_y < desk.g_y) {
    root.ob_y = WORD(root.ob_y + desk.g_y - extent.g_y);
    extent.g_y = desk.g_y;
  }
  if (x) *x = extent.g_x;
  if (y) *y = extent.g_y;
  if (w) *w = extent.g_w;
  if (h) *h = extent.g_h;
  return 1;
}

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
  if (x) *x = extent.g_x;
  if (y) *y = extent.g_y;
  if (w) *w = extent.g_w;
  if (h) *h = extent.g_h;
  return 1;
}

// One tree on the screen.
#include "cli/rscview/draw_tree.h"

#include <algorithm>

#include "aes.h"
#include "cli/rscview/menu_tree.h"
#include "format/rsc/extended_look.h"
#include "runtime/aes/aes_state.h"
#include "runtime/aes/objc_look.h"

namespace rscview {

namespace {

// Room around an object's box for its outline and drop shadow.
constexpr int kBorder = 4;

void cover(TreeArea& area, OBJECT* root, WORD object) {
  WORD x = 0, y = 0;
  objc_offset(root, object, &x, &y);
  const int x0 = x - kBorder, y0 = y - kBorder;
  const int x1 = x + root[object].ob_width + kBorder, y1 = y + root[object].ob_height + kBorder;
  if (area.w == 0) {
    area = {x0, y0, x1 - x0, y1 - y0};
    return;
  }
  const int ax1 = std::max(area.x + area.w, x1), ay1 = std::max(area.y + area.h, y1);
  area.x = std::min(area.x, x0);
  area.y = std::min(area.y, y0);
  area.w = ax1 - area.x;
  area.h = ay1 - area.y;
}

}  // namespace

bool draw_tree(LoadedResource& resource, int tree, int menu_title, std::string& error) {
  TreeArea area;
  return draw_tree(resource, tree, menu_title, error, area);
}

bool draw_tree(LoadedResource& resource, int tree, int menu_title, std::string& error, TreeArea& area) {
  // A file of the later desktop is drawn in its look, as the AES draws the
  // trees of a file it loads; the look goes with the drawing, before the
  // caller can free the file.
  const gemrt::aes::LookOfFile look(resource.objects.data(), resource.objects.size(),
                                    uses_extended_look(resource));
  OBJECT* root = resource.trees[size_t(tree < 0 ? 0 : tree)];
  const WORD screen_w = WORD(gemrt::aes::metrics().screen_w), screen_h = WORD(gemrt::aes::metrics().screen_h);
  MenuTree menu;
  const bool is_menu = find_menu(root, menu);
  if (menu_title >= 0 && (!is_menu || menu_title >= int(menu.titles.size()))) {
    if (is_menu)
      error = "the menu has no title " + std::to_string(menu_title) + " (it has " +
              std::to_string(menu.titles.size()) + ")";
    else
      error = "tree " + std::to_string(tree < 0 ? 0 : tree) + " is not a menu";
    return false;
  }
  if (is_menu) {
    // The bar along the top, as the program shows it, and at most one
    // drop-down open below its title, as GEM shows them.
    root->ob_x = 0;
    root->ob_y = 0;
    draw_menu(root, menu, menu_title, screen_w, screen_h);
    area = {};
    cover(area, root, menu.bar);
    if (menu_title >= 0) cover(area, root, menu.drop_downs[size_t(menu_title)]);
  } else {
    WORD x, y, w, h;
    if (root->ob_width >= screen_w) {
      root->ob_x = 0;  // as wide as the screen: along the top
      root->ob_y = 0;
    } else {
      form_center(root, &x, &y, &w, &h);
    }
    objc_draw(root, ROOT, MAX_DEPTH, 0, 0, screen_w, screen_h);
    area = {};
    cover(area, root, ROOT);
  }
  area.x = std::max(area.x, 0);
  area.y = std::max(area.y, 0);
  area.w = std::min<int>(area.w, screen_w - area.x);
  area.h = std::min<int>(area.h, screen_h - area.y);
  return true;
}

}  // namespace rscview

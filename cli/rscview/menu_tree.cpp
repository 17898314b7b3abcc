// Finding the parts of a menu tree and drawing it as a menu bar.
#include "cli/rscview/menu_tree.h"

namespace rscview {

namespace {

// The children of `parent`, first to last (the last child's ob_next leads
// back to the parent). The tree has been checked on loading.
std::vector<WORD> children(const OBJECT* tree, WORD parent) {
  std::vector<WORD> out;
  for (WORD c = tree[parent].ob_head; c >= 0 && c != parent && out.size() < 1024; c = tree[c].ob_next)
    out.push_back(c);
  return out;
}

int type_of(const OBJECT& o) { return o.ob_type & 0xFF; }

}  // namespace

bool find_menu(const OBJECT* tree, MenuTree& menu) {
  menu = MenuTree{};
  const std::vector<WORD> top = children(tree, ROOT);
  if (top.size() < 2 || type_of(tree[top[0]]) != G_BOX) return false;
  const WORD bar = top[0], screen = top[1];
  const std::vector<WORD> in_bar = children(tree, bar);
  if (in_bar.empty()) return false;
  for (WORD t : children(tree, in_bar[0]))
    if (type_of(tree[t]) == G_TITLE) menu.titles.push_back(t);
  if (menu.titles.empty()) return false;
  menu.drop_downs = children(tree, screen);
  if (menu.drop_downs.size() < menu.titles.size()) return false;
  menu.drop_downs.resize(menu.titles.size());
  menu.bar = bar;
  return true;
}

void draw_menu(OBJECT* tree, const MenuTree& menu, int open, WORD screen_w, WORD screen_h) {
  if (open >= 0 && open < static_cast<int>(menu.titles.size())) tree[menu.titles[open]].ob_state |= SELECTED;
  objc_draw(tree, menu.bar, MAX_DEPTH, 0, 0, screen_w, screen_h);
  if (open >= 0 && open < static_cast<int>(menu.drop_downs.size()))
    objc_draw(tree, menu.drop_downs[open], MAX_DEPTH, 0, 0, screen_w, screen_h);
}

}  // namespace rscview

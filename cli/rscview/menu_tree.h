// Menu trees as GEM lays them out: the root holds the bar (a box along the
// top with an invisible box of titles in it) and, as its next child, the
// screen box that holds one drop-down box per title, in the titles' order.
#pragma once
#include <vector>

#include "aes.h"

namespace rscview {

struct MenuTree {
  WORD bar = -1;                // the bar's box
  std::vector<WORD> titles;     // the G_TITLE objects, left to right
  std::vector<WORD> drop_downs; // the drop-down box of each title
};

// Whether `tree` is a menu tree (a bar of titles and a drop-down box for
// each); fills `menu` when it is.
bool find_menu(const OBJECT* tree, MenuTree& menu);

// Draws the bar with its titles as the AES shows a program's menu, and with
// `open` >= 0 that title selected and its drop-down below it, as GEM shows
// one drop-down at a time.
void draw_menu(OBJECT* tree, const MenuTree& menu, int open, WORD screen_w, WORD screen_h);

}  // namespace rscview

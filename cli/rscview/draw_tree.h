// Drawing one tree of a resource file on the screen, as rscview shows it.
#pragma once
#include <string>

#include "format/rsc/rsrc_file.h"

namespace rscview {

// Draws tree `tree` on the screen of the running runtime, whose AES has
// been started (appl_init): a menu tree as its menu bar, with title
// `menu_title`'s drop-down open when it is 0 or more; a tree as wide as the
// screen along its top; any other centred. False with a message (naming
// neither file nor program) when `menu_title` names no title of a menu.
bool draw_tree(LoadedResource& resource, int tree, int menu_title, std::string& error);

// The part of the screen the tree drawn covers, with its outline and shadow:
// a form's box, a menu's bar and its open drop-down.
struct TreeArea {
  int x = 0, y = 0, w = 0, h = 0;
};
bool draw_tree(LoadedResource& resource, int tree, int menu_title, std::string& error, TreeArea& area);

}  // namespace rscview

// What the parts of the AES share: its own VDI workstation, the system font
// cell and box sizes, the desktop's work area, and helpers for drawing and
// measuring object trees. The published calls (objc_draw, form_dial, ...)
// are built on these; the form library, alerts and the file selector use
// them too.
#pragma once
#include <string>

#include "aes.h"

namespace gemrt::aes {

// Sizes the AES works with. Valid after appl_init; before that the defaults
// of a 640x480 screen with the 8x16 system font.
struct Metrics {
  int char_w = 8, char_h = 16;    // system font cell (graf_handle char sizes)
  int box_w = 10, box_h = 19;     // a box that holds one character with room around it
  int small_w = 6, small_h = 6;   // cell of the small font (TEDINFO font 5)
  int screen_w = 640, screen_h = 480;
};
const Metrics& metrics();

// The height of the system font's cell on a screen of this many lines: GEM
// takes the 8x16 font from 400 lines up, the 8x14 one from 350 (as on an
// EGA screen), else the 8x8 one.
int system_cell_height(int screen_lines);

// Fills one object of a tree built in memory: no links, state NORMAL.
void set_object(OBJECT& o, int type, int flags, void* spec, int x, int y, int w, int h);

// The AES's own virtual workstation on the screen, opened on first use
// (appl_init opens it). 0 when the runtime has no screen.
WORD vdi_handle();
// True once the workstation is open.
bool workstation_ready();
// Closes the workstation (appl_exit).
void close_workstation();

// The desktop's work area: the screen below the menu bar.
GRECT desktop_area();
// Draws the plain desktop: the empty menu bar and the patterned background,
// clipped to `area`.
void draw_desktop(const GRECT& area);

// Clipping of the AES's workstation; nullptr switches it off.
void set_clip(const GRECT* area);

// An object's real ob_spec (follows INDIRECT).
void* object_spec(const OBJECT* object);
// The TEDINFO of G_TEXT, G_BOXTEXT, G_FTEXT and G_FBOXTEXT, else nullptr.
TEDINFO* object_tedinfo(const OBJECT* object);
// The signed border thickness and colour word of an object as it is drawn
// (box types from ob_spec, TEDINFO types from the TEDINFO, G_BUTTON -1 and
// more for EXIT and DEFAULT, G_TITLE 1 for its selection; 0 for the others).
int object_thickness(const OBJECT* object);
int object_colour_word(const OBJECT* object);

// The screen rectangle of an object (objc_offset plus its size).
GRECT object_rect(const OBJECT* tree, int object);
// The rectangle an object's drawing can touch: with its outside border,
// outline and shadow.
GRECT object_extent(const OBJECT* tree, int object);

// The text an editable or formatted TEDINFO shows: te_ptext merged into the
// "_" positions of te_ptmplt (a text starting with '@' counts as empty).
std::string formatted_text(const TEDINFO* ted);

// Rectangle helpers (GRECTs with w or h <= 0 are empty).
bool rect_intersect(const GRECT& a, const GRECT& b, GRECT& out);
GRECT rect_grow(const GRECT& r, int by);

// Saving the screen under a dialog and putting it back. Saves nest (an alert
// over a dialog): restore_area puts back the latest save that covers `area`
// (the pixels inside `area`) and drops it with every later one; without such
// a save it does nothing and gives false.
void save_area(const GRECT& area);
bool restore_area(const GRECT& area);

}  // namespace gemrt::aes

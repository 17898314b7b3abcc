// Working with the options dialog's objects: showing and running the
// dialog, changing object states with immediate or gathered redraws, and
// the texts of text objects.
#pragma once

#include "aes.h"

// Flags of run_dialog, to be added.
constexpr int kDialogShow = 1;     // centre, reserve the screen, draw, run
constexpr int kDialogDraw = 2;     // draw, run
constexpr int kDialogFinish = 4;   // give the screen back (last)
constexpr int kDialogRun = 8;      // run again

// Modes of change_object.
constexpr int kChangeNow = 1;      // change, redraw the object's area at once
constexpr int kChangeLater = 2;    // change, add the area to the pending redraw
constexpr int kAddArea = 3;        // add the area only
constexpr int kDrawPending = 4;    // draw the pending area and empty it
constexpr int kRedrawNow = 8;      // redraw the object's area, no change

// Gives form_do's result, or -1 when the flags do not run the dialog.
WORD run_dialog(int flags, OBJECT* tree, WORD start);
// The dialog's rectangle as run_dialog centred it.
GRECT dialog_area();

void change_object(int mode, OBJECT* tree, int object, UWORD bits, bool set);
void set_state(OBJECT* tree, int object, UWORD bits, bool set);
UWORD test_state(OBJECT* tree, int object, UWORD bits);

// Copies `text` into the object's te_ptext, at most as much as its buffer
// (te_txtlen) holds with the NUL; gives the length copied.
int set_text(OBJECT* tree, int object, const char* text);
// Copies te_ptext into `buffer` of `size` bytes, NUL-terminated; gives the
// length + 1.
int get_text(OBJECT* tree, int object, char* buffer, int size);
// The room of the object's text buffer, without the NUL.
int text_capacity(OBJECT* tree, int object);

// The first object below `parent`, in depth-first order down to `depth`
// levels, whose ob_state has one of `bits`; -1 when there is none.
int selected_child(OBJECT* tree, int parent, UWORD bits, int depth);
// The object's screen rectangle with a border drawn outside it.
GRECT object_area(OBJECT* tree, int object);

// The form library's inner parts: the alert string parser and layout, the
// editing of text fields, and what the script commands need to know about
// the form on screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "aes.h"

namespace gemrt::aes {

// ---- Alert strings -------------------------------------------------------

// GEM's limits for "[icon][line|line][button|button]".
constexpr int kAlertMaxLines = 5;
constexpr int kAlertMaxLineChars = 40;
constexpr int kAlertMaxButtons = 3;
constexpr int kAlertMaxButtonChars = 20;

struct AlertText {
  int icon = 0;                      // 0 none, 1 note, 2 wait, 3 stop
  std::vector<std::string> lines;    // at most 5 of at most 40 characters
  std::vector<std::string> buttons;  // at most 3 of at most 20 characters
  bool valid = false;                // false: nothing to show (see parse_alert)
};

// Parses an alert string. Reads no further than its NUL or `max_bytes`.
// Pieces over the limits are cut, lines and buttons beyond them dropped;
// "||" and "]]" inside a piece stand for "|" and "]". The icon digit is the
// character after the first "["; 4..9 count as the stop icon, anything else
// as no icon. The result is valid when the string has its three bracketed
// parts and at least one button (an alert without a button could never be
// answered).
AlertText parse_alert(const char* text, size_t max_bytes = 4096);

// The box of an alert in character cells: icon at the left, the lines
// beside it, the buttons stacked at the right, one row apart.
struct AlertLayout {
  int width = 0, height = 0;       // the box
  int height_trim = 0;             // pixels the box is lower than its rows
  int icon_col = 0, icon_row = 0;  // when there is an icon
  int text_col = 0, text_row = 0;  // first line
  int text_width = 0;              // the longest line
  int button_col = 0;              // every button
  int button_row0 = 0;             // first button; button i is at row0 + 2 i
  int button_width = 0;            // all buttons are as wide
};
// `max_columns` is the room on the screen: lines (then buttons) are cut so
// that the box fits.
AlertLayout layout_alert(const AlertText& alert, int char_h, int max_columns = 1 << 14);

// The 32 x 32 pictures of the three alert icons, 2 words a row, bit 15 of
// the first word leftmost; nullptr for other numbers.
const WORD* alert_icon_bits(int icon);

// ---- Editable text fields ------------------------------------------------

// Number of data positions ('_') of a field's template, and how many data
// characters the field keeps: the positions, at most te_txtlen - 1.
int field_positions(const TEDINFO* ted);
int field_capacity(const TEDINFO* ted);
// The validation character that applies to data position `position`.
char field_validation(const TEDINFO* ted, int position);
// Checks a typed character against a validation character; gives the
// character to store (upcased where the validation says so), or 0.
char validate_char(char validation, char typed);
// Applies one key word to a field's text (no drawing). `idx` is the cursor
// among the data characters; it is kept within the text. Gives true when the
// text changed.
bool edit_field(TEDINFO* ted, int& idx, uint16_t key);

// ---- The form on screen --------------------------------------------------

// The tree that form_do is running, or nullptr.
OBJECT* current_form();
// The dialog whose form_do ended last, while the program keeps it on the
// screen (until a form_dial FMD_FINISH), or nullptr: a program at work
// with its dialog shown, such as a translation with a stop button.
OBJECT* dialog_on_screen();
void forget_dialog_on_screen();
// What kind of form it is, for the trace and the script commands.
enum class FormKind { Dialog, Alert, FileSelector };
FormKind current_form_kind();
// Set by form_alert and fsel_input around their form_do.
void set_form_kind(FormKind kind);
// The alert's button objects while an alert is up (1-based number to object).
void set_alert_buttons(const std::vector<int>& objects);
int alert_button_object(int number);

// form_do with a hook for the file selector: called with the object that
// ended the form_do pass; when it returns true form_do goes on instead of
// returning. The hook gets the pass result (with the double-click bit).
using FormExitHook = bool (*)(OBJECT* tree, int result, void* data);
WORD form_do_hooked(OBJECT* tree, WORD start, FormExitHook hook, void* data);

// Where the mouse button went down for the press that ended the last
// form_do pass (the mouse may have moved on since).
void form_press_position(int& x, int& y);

// Where the text cursor of the field being edited is (for the hook to move
// it to another field); -1 when none.
int form_edit_object();
void form_set_edit_object(OBJECT* tree, int object);

// A click at a screen position, as a script line makes it.
void script_click(int x, int y);

// Registers the AES's script commands with the input (once).
void register_script_commands();

// The double-click interval, in milliseconds.
constexpr int kDoubleClickMs = 300;

}  // namespace gemrt::aes

namespace gemrt::aes {
// XOR-draws (shows or hides) the text cursor of an editable field before
// data character `idx`.
void toggle_text_cursor(OBJECT* tree, int object, int idx);
// The first character of an object's formatted text that its box shows,
// `fit` characters wide. A text that fits, and any object but an editable
// field, shows from its start; a longer field (the item selector's
// directory line holds more than its box shows) shows the window that ends
// at its cursor while objc_edit shows one there, else at the end of its
// data: what is typed, and the end of a path, stay in view.
size_t field_shown_from(const OBJECT* tree, int object, size_t fit);
// Redraws an object's area from the root, as the user sees it.
void redraw_object(OBJECT* tree, int object);
}  // namespace gemrt::aes

namespace gemrt::aes {
// Shows a parsed, valid alert and gives the number of the button pressed.
WORD show_alert(const AlertText& alert, WORD default_button);
}  // namespace gemrt::aes

namespace gemrt::aes {
// The alert string form_error shows for a DOS error code ("" above 63).
std::string form_error_text(int code);
}  // namespace gemrt::aes

// The options dialog: runs until the user starts a translation or quits,
// and leaves the choices in the translation options.
#pragma once

// Gives 0 for quit (the dialog stays on the screen) and 1 for start (the
// dialog stays on the screen too, with the status text shown).
int options_dialog();

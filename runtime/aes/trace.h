// GEM_TRACE: a plain-text record of what a user of the program would see,
// one line per event (an alert and the button chosen, a form shown and
// taken down, a file-selector call and its result). Nothing is written
// when GEM_TRACE is not set.
#pragma once
#include <string>

#include "aes.h"

namespace gemrt::aes {

// True when a trace file is configured.
bool trace_enabled();
// Writes one line (a newline is added) and flushes it, so that the trace is
// complete even when the program stops in the middle.
void trace_line(const std::string& line);
// The texts a user reads in a tree: every visible string, button and text
// object, in index order, each quoted, separated by spaces.
std::string trace_tree_texts(const OBJECT* tree);
// A text in double quotes: '"' as \" and control characters as \xNN; a
// backslash stays as it is (DOS paths are full of them).
std::string trace_quote(const std::string& text);

// A dialog's area reserved (FMD_START: "form_dial start X Y W H") or given
// back (FMD_FINISH: "form_dial finish X Y W H"); other flags write nothing.
void trace_form_dial(int flag, const GRECT& area);

// Redirects the trace into another file (tests); an empty name goes back to
// the configured one.
void trace_set_file(const std::string& name);

}  // namespace gemrt::aes

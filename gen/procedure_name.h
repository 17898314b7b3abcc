// The procedure name both translators suggest for a picture: "draw_" and
// the picture's file name without its extension, made a valid C and Pascal
// identifier. A DOS name such as FACES-1.GEM would otherwise give
// draw_FACES-1, which does not compile.
#pragma once

// Characters the suggestion may hold: "draw_" and 64 of the file name, what
// the desktop translator's name field shows.
constexpr int kSuggestedNameMax = 5 + 64;

// Puts the suggestion for `file_name` (a name without its folder; anything
// before a '\', '/' or ':' is passed over all the same) into `buffer` of
// `size` bytes, NUL-terminated: every character that cannot stand in an
// identifier becomes '_', case is kept, and the name is cut to
// kSuggestedNameMax characters (or what the buffer holds). Gives its length.
int suggest_procedure_name(const char* file_name, char* buffer, int size);

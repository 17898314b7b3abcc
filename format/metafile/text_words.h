// Texts in records: one character per integer word, in its low byte.
#pragma once

#include <string>

#include "dos/word.h"

// The low bytes of words[first .. end - 1] as far as the first NUL: the
// text as a program gets it from the literal escape_text_words writes.
std::string text_of_words(const WORD* words, int first, int end);

// At most this many bytes per word in escape_text_words's output.
constexpr int kEscapedBytesPerWord = 4;

// The low bytes of words[first .. end - 1] as the inside of a C string
// literal, into `out` (room for kEscapedBytesPerWord bytes per word; no
// terminating zero): '"' and '\' behind a backslash, bytes below 0x20 and
// from 0x7F on as three octal digits behind one. Returns the length.
int escape_text_words(const WORD* words, int first, int end, char* out);

// The listing's output stream: standard output through one large buffer.
//
// Every line end is written as CR LF, as the listing is defined with DOS
// text-mode streams.
#pragma once
#include <cstddef>
#include <cstdio>

void out_set_stream(FILE* stream);  // standard output unless set
void out_bytes(const char* bytes, size_t count);
void out_text(const char* text);
void out_char(char c);
void out_int(int value);            // signed decimal, no padding
void out_line_end();
void out_flush();

// The console lister's state and its statement printer.
//
// One run lists one metafile: the header words as named constants, then one
// VDI call statement (or a comment) per record, each followed by a line
// holding a single period. `listing_form` picks the C or Pascal lines.
#pragma once
#include "format/metafile/kinds.h"
#include "format/metafile/record_reader.h"
#include "dos/word.h"

constexpr WORD kListingC = 0;
constexpr WORD kListingPascal = 1;

extern WORD listing_form;     // kListingC or kListingPascal, for the whole run
extern MetaRecord record;     // the run's one record; words carry over between records
extern RecordReader reader;   // 128-byte blocks

// The pieces of a statement, each written to the listing.
void print_call_head(const char* name);
void print_int_arg(int value);
void print_bool_arg(int value);
void print_text_arg(int first, int end);
void print_pxy_arg();
void print_call_end();
void print_pxy_elements(const WORD* words, int count);
void print_comment(const char* text);
void print_constant(const char* name, WORD value);

// The header section: one fill of the reader's buffer, `header_words` set
// from word 1, header words 1 to 14 as constants.
void print_header_section();
// The lines of the current record and the separator line.
void print_statement();

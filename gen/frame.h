// The procedure frame: the header words as constants or comments, the head
// of the C or Pascal drawing procedure, and its end.
#pragma once

#include "common/record_reader.h"
#include "gen/emitter.h"

// Fills the reader's buffer, takes HEADER_SIZE from it, writes the header
// words and, in procedure form, the procedure head. Called once per
// translation, right after the input and output are open.
void emit_header_section(Emitter& emitter, RecordReader& reader);
// The procedure head; the picture's extents come from the header words.
void emit_procedure_head(Emitter& emitter, const RecordReader& reader);
// The procedure end, in procedure form only.
void emit_epilogue(Emitter& emitter);

// MAX - MIN + 1 computed exactly and clamped into the range of a word.
WORD picture_extent(WORD minimum, WORD maximum);

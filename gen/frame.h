// The procedure frame: the header words as constants or comments, the head
// of the C or Pascal drawing procedure, and its end.
#pragma once

#include "format/metafile/record_reader.h"
#include "gen/emitter.h"

// Fills the reader's buffer, takes HEADER_SIZE from it, writes the header
// words and, in procedure form, the procedure head. Called once per
// translation, right after the input and output are open.
template <class Host>
void emit_header_section(BasicEmitter<Host>& emitter, RecordReader& reader);
// The procedure head; the picture's extents come from the header words.
template <class Host>
void emit_procedure_head(BasicEmitter<Host>& emitter, const RecordReader& reader);
// The procedure end, in procedure form only.
template <class Host>
void emit_epilogue(BasicEmitter<Host>& emitter);

extern template void emit_header_section(Emitter&, RecordReader&);
extern template void emit_procedure_head(Emitter&, const RecordReader&);
extern template void emit_epilogue(Emitter&);

// MAX - MIN + 1 computed exactly and clamped into the range of a word.
WORD picture_extent(WORD minimum, WORD maximum);

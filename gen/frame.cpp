/*
 * Instantiates the procedure frame templates for Emitter, matching the header's extern
 * declarations.
 */
#include "gen/frame.h"

#include "gen/frame_impl.h"

template void emit_header_section(Emitter&, RecordReader&, FrameFit);
template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit);
template void emit_epilogue(Emitter&);

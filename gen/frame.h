// The procedure frame: the header words as constants or comments, the head
// of the C or Pascal drawing procedure, and its end.
#pragma once

#include "format/metafile/record_reader.h"
#include "gen/emitter.h"

// How the C procedure head places the picture in the caller's area.
enum class FrameFit : uint8_t {
  // x_saspect shrinks the area to the picture's proportions and the head
  // centres it in the old one: the desktop translator's head.
  kAspect,
  // The picture's extents are mapped onto the area exactly as passed, with
  // neither x_saspect nor the centring (the caller's area is left alone).
  // The Pascal head always maps onto the whole area.
  kWhole,
};

// Fills the reader's buffer, takes HEADER_SIZE from it, writes the header
// words and, in procedure form, the procedure head. Called once per
// translation, right after the input and output are open.
template <class Host>
void emit_header_section(BasicEmitter<Host>& emitter, RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect);
// The procedure head; the picture's extents come from the header words.
template <class Host>
void emit_procedure_head(BasicEmitter<Host>& emitter, const RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect);
// The procedure end, in procedure form only.
template <class Host>
void emit_epilogue(BasicEmitter<Host>& emitter);

extern template void emit_header_section(Emitter&, RecordReader&, FrameFit);
extern template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit);
extern template void emit_epilogue(Emitter&);


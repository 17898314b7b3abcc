// The procedure frame: the header words as constants or comments, the head
// of the C or Pascal drawing procedure, and its end.
#pragma once

#include "format/metafile/picture_frame.h"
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

// The frame of a procedure scaled to the picture, from the header words in
// the reader's buffer and a look over the records as that procedure reads
// them: from the first record behind the header up to the first end mark,
// records over the reader's capacity passed over. The reader is left
// holding its first block again, before the records.
PictureFrame survey_picture_frame(RecordReader& reader);

// Fills the reader's buffer, takes HEADER_SIZE from it, writes the header
// words and, in procedure form, the procedure head. Called once per
// translation, right after the input and output are open.
template <class Host>
void emit_header_section(BasicEmitter<Host>& emitter, RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect);
// The procedure head; the picture's extents come from the header words,
// and in the scaled form its frame from `frame`.
template <class Host>
void emit_procedure_head(BasicEmitter<Host>& emitter, const RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect, const PictureFrame& frame = {});
// The procedure end, in procedure form only.
template <class Host>
void emit_epilogue(BasicEmitter<Host>& emitter);

extern template void emit_header_section(Emitter&, RecordReader&, FrameFit);
extern template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit,
                                         const PictureFrame&);
extern template void emit_epilogue(Emitter&);


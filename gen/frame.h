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

// A procedure whose sizes are scaled to the picture is written in two
// parts, so that it is written in one pass over the records: first a
// function of the records' statements (the procedure's name and
// "_records"), then the procedure, which sets the mapping from the frame the
// records gave (x_sframe, x_spage) and calls it.
//
// What the procedure is written from: the header words (taken when the
// reader holds them, before the records) and the look over the records as
// the translation reads them.
struct ScaledFrame {
  WORD header[kHeaderWordsRead] = {};
  FrameSurvey survey;
  void take_header(const RecordReader& reader);
  // Every record the translation reads, with the reader's word on whether
  // its point words were stored.
  void add(const MetaRecord& record, bool points_passed_over);
  PictureFrame frame() const { return picture_frame(header, survey); }
};

// The frame that a look over the records as the translation reads them
// gives (from the first behind the header up to the first end mark, into
// one record whose words persist): the player's --like-generated takes it
// so. Reads the records through `reader`, positioned behind the header.
PictureFrame survey_translated_records(RecordReader& reader);

// Fills the reader's buffer, takes HEADER_SIZE from it, writes the header
// words and, in procedure form, the procedure head. Called once per
// translation, right after the input and output are open.
template <class Host>
void emit_header_section(BasicEmitter<Host>& emitter, RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect);
// The procedure head (in the scaled form, the records' function head); the
// picture's extents come from the header words.
template <class Host>
void emit_procedure_head(BasicEmitter<Host>& emitter, const RecordReader& reader,
                         FrameFit fit = FrameFit::kAspect);
// The procedure end, in procedure form only.
template <class Host>
void emit_epilogue(BasicEmitter<Host>& emitter);
// The end of the records' function and the procedure of a procedure whose
// sizes are scaled to the picture.
template <class Host>
void emit_scaled_epilogue(BasicEmitter<Host>& emitter, const ScaledFrame& frame,
                          FrameFit fit = FrameFit::kAspect);

extern template void emit_header_section(Emitter&, RecordReader&, FrameFit);
extern template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit);
extern template void emit_epilogue(Emitter&);
extern template void emit_scaled_epilogue(Emitter&, const ScaledFrame&, FrameFit);


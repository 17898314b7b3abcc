/*
 * Gathers what a scaled procedure's frame is computed from: the header words, which start the
 * survey, then the points of each record. take_header must therefore run before the first add.
 */
#include "gen/frame.h"

#include "format/metafile/kinds.h"
#include "gen/frame_impl.h"

void ScaledFrame::take_header(const RecordReader& reader) {
  for (int k = 0; k < kHeaderWordsRead; ++k) header[k] = reader.header_word(k);
  survey = frame_survey_for(header);
}

void ScaledFrame::add(const MetaRecord& record, bool points_passed_over) {
  // When the points were passed over, ptsin does not hold this record's own.
  if (points_passed_over) return;
  // contrl[1] counts points of two words each, so 3 points give 6 words; a record of unknown kind
  // adds nothing.
  if (const RecordKind* kind = find_record_kind(record.contrl[0], record.contrl[5]))
    survey.add(*kind, record.ptsin, 2 * static_cast<int>(record.contrl[1]));
}

PictureFrame survey_translated_records(RecordReader& reader) {
  ScaledFrame scaled;
  scaled.take_header(reader);
  static MetaRecord record;
  // The static record outlives the call, so an earlier survey's words are cleared here.
  record = MetaRecord{};
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) > 0)
    scaled.add(record, reader.points_passed_over);
  return scaled.frame();
}

template void emit_header_section(Emitter&, RecordReader&, FrameFit);
template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit);
template void emit_epilogue(Emitter&);
template void emit_scaled_epilogue(Emitter&, const ScaledFrame&, FrameFit);

#include "gen/frame.h"

#include "format/metafile/kinds.h"
#include "gen/frame_impl.h"

PictureFrame survey_picture_frame(RecordReader& reader) {
  WORD header[kHeaderWordsRead];
  for (int k = 0; k < kHeaderWordsRead; ++k) header[k] = reader.header_word(k);
  FrameSurvey survey;
  MetaRecord record{};
  reader.positioned = reader.rewind_to_records() != 0;
  while (reader.read_record(record, kIntegerCapacity, kPointCapacity) > 0) {
    if (reader.points_passed_over) continue;
    const RecordKind* kind = find_record_kind(record.contrl[0], record.contrl[5]);
    if (kind != nullptr) survey.add(*kind, record.ptsin, 2 * static_cast<int>(record.contrl[1]));
  }
  reader.positioned = reader.rewind_to_records() != 0;
  return picture_frame(header, survey);
}

template void emit_header_section(Emitter&, RecordReader&, FrameFit);
template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit, const PictureFrame&);
template void emit_epilogue(Emitter&);

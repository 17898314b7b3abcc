// One translation run, as the desktop translator makes it: the header
// section, every record, the procedure end. mf2src, the desktop translator,
// the tests and the fuzz target all translate through it.
#pragma once

#include "format/metafile/record_reader.h"
#include "gen/frame_impl.h"
#include "gen/translate_impl.h"

// Where the run reads: an open input and the reader's operations on it.
struct MetafileInput {
  WORD handle = 0;
  ReaderReadOp read = nullptr;
  ReaderSeekOp seek = nullptr;
  int block_bytes = kReaderMaxBuffer;  // the desktop translator reads 4096 bytes at a time
};

enum class TranslationEnd {
  Finished,    // every record and the procedure end are written
  Stopped,     // the hook asked to stop: the output lacks its end
  ReadFailed,  // a read or seek failed: the records end where it failed (the
               // procedure end follows them), so the output is incomplete
};

// The hook between records: called once after the header section (records
// 0) and after each record translated, with the count so far. It returns
// false to stop the run. The reader is there for its header words. The
// desktop translator redraws its status line and polls for a stop request
// here.
struct EveryRecord {
  bool operator()(const RecordReader&, long) const { return true; }
};

// The reader and the record of a run are large (a 4 KB block buffer):
// storage that the program keeps, one run at a time.
struct TranslationState {
  RecordReader reader;
  MetaRecord record{};
};

template <class Host, class Hook = EveryRecord>
TranslationEnd translate_metafile(BasicEmitter<Host>& emitter, const MetafileInput& input,
                                  TranslationState& state, Hook&& between_records = Hook{},
                                  FrameFit fit = FrameFit::kAspect) {
  RecordReader& reader = state.reader;
  reader.init(input.block_bytes, input.read, input.seek);
  reader.input_handle = input.handle;
  reader.input_ready = true;
  emit_header_section(emitter, reader, fit);
  long records = 0;
  if (!between_records(static_cast<const RecordReader&>(reader), records)) {
    return TranslationEnd::Stopped;
  }
  // Scaled to the picture, the procedure draws the records the viewer plays:
  // from the first behind the header up to the first end mark, and its
  // frame is what they give. The desktop translator's form drops the first
  // and reads on past end marks.
  const bool scaled = emitter.is_scaled();
  ScaledFrame frame;
  if (scaled) {
    frame.take_header(reader);
    reader.positioned = reader.rewind_to_records() != 0;
  } else {
    reader.start_records(state.record);
  }
  for (;;) {
    const int got = reader.read_record(state.record, kIntegerCapacity, kPointCapacity);
    if (got == 0 || (got < 0 && scaled)) break;
    if (scaled) frame.add(state.record, reader.points_passed_over);
    translate_record(emitter, state.record,
                     RecordArrays{reader.points_passed_over, reader.integers_passed_over});
    if (!between_records(static_cast<const RecordReader&>(reader), ++records)) {
      return TranslationEnd::Stopped;
    }
  }
  if (scaled) {
    emit_scaled_epilogue(emitter, frame, fit);
  } else {
    emit_epilogue(emitter);
  }
  return reader.read_failed ? TranslationEnd::ReadFailed : TranslationEnd::Finished;
}

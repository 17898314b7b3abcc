// Record translation: one MetaRecord into the statements of the output, all
// written through the emitter primitives.
#pragma once

#include "common/metafile.h"
#include "gen/emitter.h"

// How the reader delivered the record: whether its point or integer words
// were passed over as over capacity (and so were not stored).
struct RecordArrays {
  bool points_passed_over = false;
  bool integers_passed_over = false;
};

// Writes the output for `record`; dispatches on the opcode.
void translate_record(Emitter& emitter, const MetaRecord& record, RecordArrays arrays = {});
// Opcode 5, by escape number.
void translate_escape(Emitter& emitter, const MetaRecord& record);
// Opcode 11, by GDP number.
void translate_gdp(Emitter& emitter, const MetaRecord& record);
// Escape 99, the application items.
void translate_meta_item(Emitter& emitter, const MetaRecord& record);

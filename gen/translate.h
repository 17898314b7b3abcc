// Record translation: one MetaRecord into the statements of the output, all
// written through the emitter primitives.
#pragma once

#include "format/metafile/kinds.h"
#include "gen/emitter.h"

// How the reader delivered the record: whether its point or integer words
// were passed over as over capacity (and so were not stored).
struct RecordArrays {
  bool points_passed_over = false;
  bool integers_passed_over = false;
};

// Writes the output for `record`; dispatches on the opcode.
template <class Host>
void translate_record(BasicEmitter<Host>& emitter, const MetaRecord& record,
                      RecordArrays arrays = {});
// Opcode 5, by escape number.
template <class Host>
void translate_escape(BasicEmitter<Host>& emitter, const MetaRecord& record);
// Opcode 11, by GDP number.
template <class Host>
void translate_gdp(BasicEmitter<Host>& emitter, const MetaRecord& record);
// Escape 99, the application items.
template <class Host>
void translate_meta_item(BasicEmitter<Host>& emitter, const MetaRecord& record);

extern template void translate_record(Emitter&, const MetaRecord&, RecordArrays);
extern template void translate_escape(Emitter&, const MetaRecord&);
extern template void translate_gdp(Emitter&, const MetaRecord&);
extern template void translate_meta_item(Emitter&, const MetaRecord&);

/*
 * Instantiates the record translation templates for Emitter, so users of the header can link to
 * them.
 */
#include "gen/translate.h"

#include "gen/translate_impl.h"

template void translate_record(Emitter&, const MetaRecord&, RecordArrays);
template void translate_escape(Emitter&, const MetaRecord&);
template void translate_gdp(Emitter&, const MetaRecord&);
template void translate_meta_item(Emitter&, const MetaRecord&);

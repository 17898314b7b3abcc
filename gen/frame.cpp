#include "gen/frame.h"

#include "gen/frame_impl.h"

// Computed in 16 bits, extents such as 0 and 32767 (NDC pictures) would
// give a width of -32768 and a mirrored drawing; the exact value clamped
// into the word keeps the sign and the size as near as a word can.
WORD picture_extent(WORD minimum, WORD maximum) {
  const int32_t exact = static_cast<int32_t>(maximum) - static_cast<int32_t>(minimum) + 1;
  if (exact > 32767) return 32767;
  if (exact < -32768) return -32768;
  return static_cast<WORD>(exact);
}

template void emit_header_section(Emitter&, RecordReader&, FrameFit);
template void emit_procedure_head(Emitter&, const RecordReader&, FrameFit);
template void emit_epilogue(Emitter&);

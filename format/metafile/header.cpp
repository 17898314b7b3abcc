// The header words' names and the extent rule.
#include "format/metafile/header.h"

#include <cstdint>

const char* const kHeaderWordNames[kHeaderWordsRead] = {
    nullptr,         "HEADER_SIZE",  "VERSION",      "NDC_RC_FLAG",   "MIN_X_EXTENT",
    "MIN_Y_EXTENT",  "MAX_X_EXTENT", "MAX_Y_EXTENT", "PHYSICAL_X",    "PHYSICAL_y",
    "LOWER_LEFT_X",  "LOWER_LEFT_Y", "UPPER_RIGHT_X", "UPPER_RIGHT_Y", "BIT_IMAGE_FLAG",
};

// Computed in 16 bits, extents such as 0 and 32767 (NDC pictures) would
// give a width of -32768 and a mirrored drawing; the exact value clamped
// into the word keeps the sign and the size as near as a word can.
WORD picture_extent(WORD minimum, WORD maximum) {
  const int32_t exact = static_cast<int32_t>(maximum) - static_cast<int32_t>(minimum) + 1;
  if (exact > 32767) return 32767;
  if (exact < -32768) return -32768;
  return static_cast<WORD>(exact);
}

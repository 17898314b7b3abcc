// Recognising a metafile and reading its header words.
#include "format/metafile/identify.h"

// Both readers first settle the byte order from the leading bytes, then decode each word through
// it; identifying needs four bytes because words 0 and 1 are both looked at.
bool metafile_identify(const uint8_t* data, size_t size) {
  if (!data || size < 4) return false;
  const ByteOrder order = metafile_byte_order(data, size);
  return metafile_word(data, order) == kMetafileMark && metafile_word(data + 2, order) > 0;
}

MetafileHeader metafile_header(const uint8_t* data, size_t size) {
  MetafileHeader header{};
  if (!data) return header;
  const ByteOrder order = metafile_byte_order(data, size);
  // An odd last byte makes no word: of 5 bytes, words 0 and 1 are read.
  for (size_t k = 0; k < kHeaderWordsRead && 2 * k + 1 < size; ++k) header.words[k] = metafile_word(data + 2 * k, order);
  return header;
}

const char* metafile_coordinate_system(WORD ndc_flag) {
  switch (ndc_flag) {
    case 0: return "NDC";
    case 2: return "RC";
    default: return "unknown";
  }
}

// Recognising a metafile and reading its header words.
#include "format/metafile/identify.h"

namespace {

WORD word_at(const uint8_t* data, size_t size, size_t k) {
  if (2 * k + 1 >= size) return 0;
  return static_cast<WORD>(static_cast<uint16_t>(data[2 * k] | data[2 * k + 1] << 8));
}

}  // namespace

bool metafile_identify(const uint8_t* data, size_t size) {
  return size >= 4 && word_at(data, size, 0) == -1 && word_at(data, size, 1) > 0;
}

MetafileHeader metafile_header(const uint8_t* data, size_t size) {
  MetafileHeader header{};
  for (int k = 0; k < kHeaderWordsRead; ++k) header.words[k] = word_at(data, size, static_cast<size_t>(k));
  return header;
}

const char* metafile_coordinate_system(WORD ndc_rc_flag) {
  switch (ndc_rc_flag) {
    case 0: return "NDC";
    case 2: return "RC";
    default: return "unknown";
  }
}

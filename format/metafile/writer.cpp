#include "format/metafile/writer.h"

#include "format/metafile/header.h"

void put_metafile_words(std::vector<uint8_t>& out, const WORD* words, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const auto u = static_cast<uint16_t>(words[i]);
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
  }
}

void put_metafile_record(std::vector<uint8_t>& out, WORD opcode, WORD vertices, WORD integers,
                         WORD sub, const WORD* points, size_t point_words, const WORD* ints,
                         size_t integer_words) {
  const WORD control[4] = {opcode, vertices, integers, sub};
  put_metafile_words(out, control, 4);
  put_metafile_words(out, points, point_words);
  put_metafile_words(out, ints, integer_words);
}

void put_metafile_end(std::vector<uint8_t>& out) { put_metafile_word(out, kMetafileMark); }

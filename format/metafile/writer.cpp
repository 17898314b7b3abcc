/*
 * Appends metafile data to a byte vector; records and the end mark both go through
 * put_metafile_words, which fixes the byte order.
 */
#include "format/metafile/writer.h"

#include "format/metafile/opcodes.h"

void put_metafile_words(std::vector<uint8_t>& out, const WORD* words, size_t count) {
  // The old end, taken before the resize moves it: 3 words added at size 10 fill bytes 10 to 15.
  const size_t at = out.size();
  out.resize(at + 2 * count);
  for (size_t i = 0; i < count; ++i) store_metafile_word(out.data() + at + 2 * i, words[i]);
}

void put_metafile_record(std::vector<uint8_t>& out, WORD opcode, WORD vertices, WORD integers,
                         WORD sub, const WORD* points, size_t point_words, const WORD* ints,
                         size_t integer_words) {
  const WORD control[4] = {opcode, vertices, integers, sub};
  put_metafile_words(out, control, 4);
  put_metafile_words(out, points, point_words);
  put_metafile_words(out, ints, integer_words);
}

void put_metafile_end(std::vector<uint8_t>& out) { put_metafile_word(out, kEndMarkOpcode); }

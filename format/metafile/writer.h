// Writing metafile bytes: words low byte first, records laid out as the
// reader reads them. The metafile workstation and the description language
// both write through these; a patch of an existing file writes its words in
// the file's own byte order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "dos/word.h"
#include "format/metafile/byte_order.h"

// Stores one word at `at` (two bytes) in `order`, low byte first unless
// told otherwise: what metafile_word reads back.
inline void store_metafile_word(uint8_t* at, WORD word, ByteOrder order = ByteOrder::kLittleEndian) {
  const auto u = static_cast<uint16_t>(word);
  const auto low = static_cast<uint8_t>(u & 0xFF), high = static_cast<uint8_t>(u >> 8);
  at[0] = order == ByteOrder::kBigEndian ? high : low;
  at[1] = order == ByteOrder::kBigEndian ? low : high;
}

// Appends words, each low byte first.
void put_metafile_words(std::vector<uint8_t>& out, const WORD* words, size_t count);
inline void put_metafile_word(std::vector<uint8_t>& out, WORD word) {
  put_metafile_words(out, &word, 1);
}

// Appends one record: the opcode, the vertex count, the integer count and
// the sub-opcode (the counts as given, which the arrays need not match),
// then the point words and the integer words.
void put_metafile_record(std::vector<uint8_t>& out, WORD opcode, WORD vertices, WORD integers,
                         WORD sub, const WORD* points, size_t point_words, const WORD* ints,
                         size_t integer_words);

// Appends the end mark, the single word -1.
void put_metafile_end(std::vector<uint8_t>& out);

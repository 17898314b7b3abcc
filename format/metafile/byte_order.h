// The byte order of a metafile's words. GEM on the PC writes them
// little-endian; GEM on 68000 machines wrote them
// big-endian, so that such a file's header length, 24 words (0x0018), reads
// 0x1800 when taken little-endian. The metafile mark FFFF reads the same
// both ways; the header length tells them apart.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dos/word.h"

enum class ByteOrder { kLittleEndian, kBigEndian };

// The byte order of a file from its first bytes (at least its first 8 for
// the whole rule), the one rule every program reads by:
//   - little-endian when the header length (word 1) read that way is a
//     plausible one, 15 to 255 words;
//   - else big-endian when read that way it is plausible and the
//     coordinate flag (word 3, where the bytes hold it) read that way is
//     below 256: it is 0 (NDC) or 2 (RC) in every metafile;
//   - else little-endian (the checks of a metafile then find what is
//     wrong with it).
// The two plausible ranges never meet (a plausible length has one zero
// byte, on opposite sides), so a PC file with a plausible header is never
// taken for a 68000 file. A PC file whose length word is a multiple of 256
// (a header of 7680 bytes or more, or a negative one) would read as a
// 68000 file's plausible length; an RC flag, 2 little-endian, reads 512
// big-endian and keeps it little-endian. The version word cannot tell:
// GEM writes 100, 101 and 310 (0x0136), so a 68000 file's version need
// not read small either way.
ByteOrder metafile_byte_order(const uint8_t* data, size_t size);

// What the byte order is called in messages ("little-endian (PC)").
const char* byte_order_name(ByteOrder order);

inline WORD metafile_word(const uint8_t* bytes, ByteOrder order) {
  const unsigned first = bytes[0], second = bytes[1];
  return static_cast<WORD>(static_cast<uint16_t>(order == ByteOrder::kBigEndian ? (first << 8 | second)
                                                                                : (first | second << 8)));
}

// The byte order of a metafile's words. GEM on the PC writes them
// little-endian; GEM on 68000 machines (the Atari ST) wrote them
// big-endian, so that such a file's header length, 24 words (0x0018), reads
// 0x1800 when taken little-endian. The metafile mark FFFF reads the same
// both ways; the header length tells them apart.
#pragma once
#include <cstddef>
#include <cstdint>

#include "dos/word.h"

enum class ByteOrder { kLittleEndian, kBigEndian };

// The byte order of a file from its first bytes: little-endian when its
// header length read that way is a plausible one (15 to 255 words), else
// big-endian when read that way it is, else little-endian (the checks of a
// metafile then find what is wrong with it).
ByteOrder metafile_byte_order(const uint8_t* data, size_t size);

// What the byte order is called in messages ("little-endian (PC)").
const char* byte_order_name(ByteOrder order);

inline WORD metafile_word(const uint8_t* bytes, ByteOrder order) {
  const unsigned first = bytes[0], second = bytes[1];
  return static_cast<WORD>(static_cast<uint16_t>(order == ByteOrder::kBigEndian ? (first << 8 | second)
                                                                                : (first | second << 8)));
}

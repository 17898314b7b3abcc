#include "format/metafile/byte_order.h"

#include "format/metafile/header.h"

namespace {

constexpr int kSmallestHeader = 15, kLargestHeader = 255;
constexpr size_t kLengthAt = header_word_offset(kHeaderSizeWord);
// The coordinate flag, which confirms a big-endian reading.
constexpr size_t kFlagAt = header_word_offset(kHeaderNdcFlagWord);

bool plausible_header(WORD length) { return length >= kSmallestHeader && length <= kLargestHeader; }

// A word below 256 big-endian has its first byte zero; a word not in the
// data denies nothing.
bool small_big_endian_word(const uint8_t* data, size_t size, size_t at) { return at + 2 > size || data[at] == 0; }

}  // namespace

ByteOrder metafile_byte_order(const uint8_t* data, size_t size) {
  if (!data || size < kLengthAt + 2) return ByteOrder::kLittleEndian;
  if (plausible_header(metafile_word(data + kLengthAt, ByteOrder::kLittleEndian))) return ByteOrder::kLittleEndian;
  if (!plausible_header(metafile_word(data + kLengthAt, ByteOrder::kBigEndian))) return ByteOrder::kLittleEndian;
  return small_big_endian_word(data, size, kFlagAt) ? ByteOrder::kBigEndian : ByteOrder::kLittleEndian;
}

const char* byte_order_name(ByteOrder order) {
  return order == ByteOrder::kBigEndian ? "big-endian (68000)" : "little-endian (PC)";
}

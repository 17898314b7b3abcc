#include "format/metafile/byte_order.h"

namespace {

constexpr int kSmallestHeader = 15, kLargestHeader = 255;
constexpr size_t kLengthAt = 2;
// The version and coordinate-flag words that confirm a big-endian reading.
constexpr size_t kConfirmingWordsAt[] = {4, 6};

bool plausible_header(WORD length) { return length >= kSmallestHeader && length <= kLargestHeader; }

// A word below 256 big-endian has its first byte zero; a word not in the
// data confirms nothing and denies nothing.
bool small_big_endian_word(const uint8_t* data, size_t size, size_t at) { return at + 2 > size || data[at] == 0; }

}  // namespace

ByteOrder metafile_byte_order(const uint8_t* data, size_t size) {
  if (!data || size < kLengthAt + 2) return ByteOrder::kLittleEndian;
  if (plausible_header(metafile_word(data + kLengthAt, ByteOrder::kLittleEndian))) return ByteOrder::kLittleEndian;
  if (!plausible_header(metafile_word(data + kLengthAt, ByteOrder::kBigEndian))) return ByteOrder::kLittleEndian;
  for (size_t at : kConfirmingWordsAt)
    if (!small_big_endian_word(data, size, at)) return ByteOrder::kLittleEndian;
  return ByteOrder::kBigEndian;
}

const char* byte_order_name(ByteOrder order) {
  return order == ByteOrder::kBigEndian ? "big-endian (68000)" : "little-endian (PC)";
}

#include "format/metafile/byte_order.h"

namespace {

constexpr int kSmallestHeader = 15, kLargestHeader = 255;

bool plausible_header(WORD length) { return length >= kSmallestHeader && length <= kLargestHeader; }

}  // namespace

ByteOrder metafile_byte_order(const uint8_t* data, size_t size) {
  if (size < 4) return ByteOrder::kLittleEndian;
  if (plausible_header(metafile_word(data + 2, ByteOrder::kLittleEndian))) return ByteOrder::kLittleEndian;
  if (plausible_header(metafile_word(data + 2, ByteOrder::kBigEndian))) return ByteOrder::kBigEndian;
  return ByteOrder::kLittleEndian;
}

const char* byte_order_name(ByteOrder order) {
  return order == ByteOrder::kBigEndian ? "big-endian (68000)" : "little-endian (PC)";
}

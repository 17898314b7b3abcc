// The byte order of a metafile's words, told from its header words.
#include <gtest/gtest.h>

#include <vector>

#include "format/metafile/byte_order.h"
#include "format/metafile/writer.h"

namespace {

TEST(MetafileByteOrder, TheHeaderLengthTellsPcFilesFrom68000Files) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    ByteOrder order;
  };
  const Case cases[] = {
      {"PC file, 24-word header", {0xFF, 0xFF, 0x18, 0x00, 0x65, 0x00}, ByteOrder::kLittleEndian},
      {"68000 file, 24-word header", {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x65}, ByteOrder::kBigEndian},
      {"PC file, 15-word header", {0xFF, 0xFF, 0x0F, 0x00}, ByteOrder::kLittleEndian},
      {"68000 file, 255-word header", {0xFF, 0xFF, 0x00, 0xFF}, ByteOrder::kBigEndian},
      // Neither way plausible: taken as a PC file, whose checks then refuse it.
      {"header length 0", {0xFF, 0xFF, 0x00, 0x00}, ByteOrder::kLittleEndian},
      {"header length 0x0101", {0xFF, 0xFF, 0x01, 0x01}, ByteOrder::kLittleEndian},
      {"too short", {0xFF, 0xFF, 0x00}, ByteOrder::kLittleEndian},
      {"PC file, 14-word header", {0xFF, 0xFF, 0x0E, 0x00, 0x65, 0x00}, ByteOrder::kLittleEndian},
      {"PC file, 256-word header", {0xFF, 0xFF, 0x00, 0x01, 0x65, 0x00}, ByteOrder::kLittleEndian},
  };
  for (const Case& c : cases)
    EXPECT_EQ(metafile_byte_order(c.bytes.data(), c.bytes.size()), c.order) << c.what;
}

// A PC file whose header length is a multiple of 256 reads, big-endian, as
// a plausible length: its coordinate flag, 2 (RC) as GEM writes it, reads
// 512 big-endian and keeps it a PC file. The version says nothing (GEM
// writes 310, 0x0136, too), and a flag of 0 says nothing either: there the
// plausible length wins.
TEST(MetafileByteOrder, AmbiguousHeaderLengthsAreSettledByTheCoordinateFlag) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;  // words 0 to 3
    ByteOrder order;
  };
  const Case cases[] = {
      {"PC, length 6144, version 101, RC", {0xFF, 0xFF, 0x00, 0x18, 0x65, 0x00, 0x02, 0x00}, ByteOrder::kLittleEndian},
      {"PC, length 6144, version 0, RC", {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x00, 0x02, 0x00}, ByteOrder::kLittleEndian},
      {"PC, length 3840, flag 1", {0xFF, 0xFF, 0x00, 0x0F, 0x01, 0x00, 0x01, 0x00}, ByteOrder::kLittleEndian},
      {"PC, length -256, RC", {0xFF, 0xFF, 0x00, 0xFF, 0x65, 0x00, 0x02, 0x00}, ByteOrder::kLittleEndian},
      {"68000, version 101, RC", {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x65, 0x00, 0x02}, ByteOrder::kBigEndian},
      {"68000, version 310, RC", {0xFF, 0xFF, 0x00, 0x18, 0x01, 0x36, 0x00, 0x02}, ByteOrder::kBigEndian},
      {"68000, version 0, NDC", {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x00, 0x00, 0x00}, ByteOrder::kBigEndian},
      {"68000 or PC, version 101 little-endian, NDC", {0xFF, 0xFF, 0x00, 0x18, 0x65, 0x00, 0x00, 0x00},
       ByteOrder::kBigEndian},
      {"68000, cut inside the flag word", {0xFF, 0xFF, 0x00, 0x18, 0x00, 0x65, 0x00}, ByteOrder::kBigEndian},
  };
  for (const Case& c : cases)
    EXPECT_EQ(metafile_byte_order(c.bytes.data(), c.bytes.size()), c.order) << c.what;
}

TEST(MetafileByteOrder, WordsReadEitherWay) {
  const uint8_t bytes[2] = {0x12, 0xF4};
  EXPECT_EQ(metafile_word(bytes, ByteOrder::kLittleEndian), static_cast<WORD>(0xF412));
  EXPECT_EQ(metafile_word(bytes, ByteOrder::kBigEndian), static_cast<WORD>(0x12F4));
  EXPECT_STREQ(byte_order_name(ByteOrder::kBigEndian), "big-endian (68000)");
}

TEST(MetafileByteOrder, WordsAreWrittenEitherWayAsTheyAreRead) {
  struct Case {
    ByteOrder order;
    uint8_t first, second;
  } cases[] = {{ByteOrder::kLittleEndian, 0xA1, 0x0F}, {ByteOrder::kBigEndian, 0x0F, 0xA1}};
  for (const Case& c : cases) {
    uint8_t bytes[2] = {};
    store_metafile_word(bytes, 4001, c.order);
    EXPECT_EQ(bytes[0], c.first);
    EXPECT_EQ(bytes[1], c.second);
    EXPECT_EQ(metafile_word(bytes, c.order), 4001);
    // The sign bit's byte goes where the order puts the high byte.
    store_metafile_word(bytes, WORD(-2), c.order);
    EXPECT_EQ(metafile_word(bytes, c.order), WORD(-2));
  }
  uint8_t plain[2] = {};
  store_metafile_word(plain, 4001);  // a file of our own: the PC's order
  EXPECT_EQ(plain[0], 0xA1);
}

}  // namespace

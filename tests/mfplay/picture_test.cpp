// Opening a metafile for playing: what is refused with which message, and
// how records are cut from the words as they are read.
#include <gtest/gtest.h>

#include "cli/mfplay/picture.h"
#include "format/metafile/description.h"

namespace {

using mfplay::Picture;

bool read_picture(const std::vector<uint8_t>& bytes, Picture& p, std::string& error) {
  return mfplay::open_picture_bytes(bytes.data(), bytes.size(), p, error);
}

// Every record from the picture's first, end marks included.
std::vector<WholeRecord> records_of(Picture& p) {
  std::vector<WholeRecord> records;
  WholeRecord r;
  while (p.next(r)) records.push_back(r);
  return records;
}

TEST(PictureReading, RefusesWhatIsNoMetafile) {
  const struct {
    const char* description;
    const char* message;
  } cases[] = {
      {"", "the file is empty"},
      {"words -1 15 1 0", "too short"},
      {"words 26995 25978 0*13", "not a GEM metafile"},
      {"header size=15 mark=0", "not a GEM metafile"},
  };
  for (const auto& c : cases) {
    std::vector<uint8_t> bytes = build_metafile(c.description);
    static Picture p;
    std::string error;
    EXPECT_FALSE(read_picture(bytes, p, error)) << c.description;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.description << ": " << error;
  }
}

TEST(PictureReading, RefusesHeaderLengthsThatCannotBe) {
  for (const char* description : {"header size=14 length=15", "header size=-3 length=15",
                                  "header size=40 length=15\nend"}) {
    std::vector<uint8_t> bytes = build_metafile(description);
    static Picture p;
    std::string error;
    EXPECT_FALSE(read_picture(bytes, p, error)) << description;
    EXPECT_NE(error.find("header length"), std::string::npos) << error;
  }
}

TEST(PictureReading, CutsRecordsBehindTheHeader) {
  // A 24-word header, a polyline, an end mark, a record behind the mark, and
  // a fill area whose points run past the end of the data, and an odd byte.
  std::vector<uint8_t> bytes = build_metafile(
      "header size=24 min_x=1 max_y=7\n"
      "v_pline pts 1 2 3 4\n"
      "end\n"
      "vsl_color ints 5\n"
      "v_fillarea n=3 pts 9 8 7\n"
      "bytes 0x55\n");
  static Picture p;
  std::string error;
  ASSERT_TRUE(read_picture(bytes, p, error)) << error;
  EXPECT_EQ(p.header_words, 24);
  EXPECT_EQ(p.min_x(), 1);
  EXPECT_EQ(p.max_y(), 7);
  const std::vector<WholeRecord> records = records_of(p);
  ASSERT_EQ(records.size(), 4u);
  EXPECT_EQ(records[0].opcode, 6);
  EXPECT_EQ(records[0].point_words, 4);
  EXPECT_EQ(records[0].point(3), 4);
  EXPECT_EQ(records[0].point(4), 0);  // past the record: 0, never another record's word
  EXPECT_TRUE(records[1].end_mark);
  EXPECT_EQ(records[2].opcode, 17);
  EXPECT_EQ(records[2].integer(0), 5);
  EXPECT_EQ(records[3].opcode, 9);
  EXPECT_FALSE(records[3].complete);
  EXPECT_EQ(records[3].point_words, 3);  // the odd byte is no word
  // Read again from the first record, as the fitted playback does.
  ASSERT_TRUE(p.rewind());
  EXPECT_EQ(records_of(p).size(), 4u);
}

TEST(PictureReading, DataEndingInsideControlWordsEndsTheRecords) {
  std::vector<uint8_t> bytes = build_metafile("header\nvsl_type ints 1\nwords 6 2");
  static Picture p;
  std::string error;
  ASSERT_TRUE(read_picture(bytes, p, error)) << error;
  const std::vector<WholeRecord> records = records_of(p);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].opcode, 15);
}

}  // namespace

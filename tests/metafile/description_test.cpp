// The readable metafile description that the other tests build on.
#include "format/metafile/description.h"

#include <gtest/gtest.h>

#include "format/metafile/kinds.h"

namespace {


// Checks the bytes that build_metafile makes from description text, and the record-kind lookup
// that goes with it. The expected files are written as word lists, which words() turns into bytes
// with the low byte first whatever the host's order, so -1 becomes FF FF and 300 becomes 2C 01.
// The error tests use the form that reports a failure through a return value and a message.
std::vector<uint8_t> words(std::initializer_list<int> values) {
  std::vector<uint8_t> out;
  for (int v : values) {
    out.push_back(static_cast<uint8_t>(v & 0xFF));
    out.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
  }
  return out;
}

TEST(MetafileBuilder, DefaultHeaderAndRecords) {
  std::vector<uint8_t> expected =
      words({-1, 15, 1, 0, 0, 0, 32767, 32767, 0, 0, 0, 0, 32767, 32767, 0,  // header
             6, 2, 0, 0, 10, 20, 30, 40,                                     // v_pline
             11, 0, 0, 1,                                                    // v_bar, no points
             8, 1, 2, 0, 5, 6, 'H', 'i',                                     // v_gtext
             15, 0, 1, 0, 3,                                                 // vsl_type
             2, 7, 0, 0,                                                     // n= alone
             -1});
  // A lone byte makes the file's length odd, which words() cannot express because it adds bytes in
  // pairs.
  expected.push_back(0x41);
  EXPECT_EQ(build_metafile("header  # the defaults\n"
                           "v_pline pts 10 20 30 40\n"
                           "v_bar\n"
                           "v_gtext pts 5 6 text \"Hi\"\n"
                           "vsl_type ints 3\n"
                           "op 2 n=7\n"
                           "end\n"
                           "bytes 0x41\n"),
            expected);
}

TEST(MetafileBuilder, HeaderKeysRepeatsAndEscapes) {
  EXPECT_EQ(build_metafile("header size=3 version=0xFFFF"), words({-1, 3, -1}));
  EXPECT_EQ(build_metafile("header size=17 max_x=5").size(), 34u);
  // length is how many words are stored, size what the length word says: two words, the second 99.
  EXPECT_EQ(build_metafile("header length=2 size=99"), words({-1, 99}));
  EXPECT_EQ(build_metafile("words 7*3 -2"), words({7, 7, 7, -2}));
  // ints and text fill one array in the order given: 10 and four characters give the count 5.
  EXPECT_EQ(build_metafile("op 5 sub=99 ints 10 text \"\\\"\\\\\\x7f\\001\""),
            words({5, 0, 5, 99, 10, '"', '\\', 0x7F, 1}));
}

TEST(MetafileBuilder, BadDescriptionsNameTheLine) {
  const char* bad[] = {"header\nv_nothing\n", "header\nop\n", "header\nv_pline pts 1 x\n",
                       "header\nheader sizes=3\n", "header\nbytes 256\n", "header\nv_gtext text \"open\n",
                       "header\nwords 1*z\n"};
  for (const char* d : bad) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(build_metafile(d, out, error)) << d;
    // rfind from position 0 matches at the start only, so the message must begin with the line.
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

TEST(RecordKinds, LookupBySubCode) {
  EXPECT_STREQ(find_record_kind(11, 4)->name, "v_circle");
  EXPECT_STREQ(find_record_kind(6, 123)->name, "v_pline");  // sub-code not used
  EXPECT_STREQ(find_record_kind(-1, 0)->name, "v_clswk");
  EXPECT_EQ(find_record_kind(11, 11), nullptr);
  EXPECT_EQ(find_record_kind(5, 1), nullptr);
  EXPECT_EQ(find_record_kind(2, 0), nullptr);
  EXPECT_STREQ(kHeaderWordNames[9], "PHYSICAL_y");
}

}  // namespace

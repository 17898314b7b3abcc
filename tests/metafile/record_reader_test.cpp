// The record reader over small metafiles, opened through the DOS layer as
// the console lister opens them.
#include "format/metafile/record_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "format/metafile/description.h"
#include "format/metafile/opcodes.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::write_metafile;

// Words as the descriptions write them: runs of three or more as V*K.
std::string words_text(const WORD* words, int count) {
  std::string out;
  for (int i = 0; i < count;) {
    // A run is measured first and then either written as one item or given up: 5,6,1,1,1,1,1,1
    // comes out as "5,6,1*6".
    int run = 1;
    while (i + run < count && words[i + run] == words[i]) ++run;
    if (!out.empty()) out += ',';
    out += std::to_string(words[i]);
    if (run >= 3) {
      out += '*' + std::to_string(run);
    } else {
      // A run of two is written word by word, so the index may move on by one only; otherwise 4,4
      // would come out as a single 4.
      run = 1;
    }
    i += run;
  }
  return out;
}

// One yielded record in short: result, opcode (and sub-code for 5 and 11),
// the counts that are not 0, and the words the record stored (or "skipP" /
// "skipI" when they were passed over).
std::string describe(int result, const MetaRecord& rec, const RecordReader& reader) {
  // For any result but 1 the number alone is the trace entry; the record may still hold words of
  // an earlier one.
  if (result != 1) return std::to_string(result);
  std::string out = std::to_string(rec.contrl[0]);
  if (sub_opcode_selects(rec.contrl[0])) out += "/" + std::to_string(rec.contrl[5]);
  // n counts points of two words each, m counts single integers. A negative count is shown, but
  // the tests for n > 0 and m > 0 keep it from being used as an array length.
  int n = rec.contrl[1], m = rec.contrl[3];
  if (n) out += " n" + std::to_string(n);
  if (m) out += " m" + std::to_string(m);
  if (reader.points_passed_over) out += " skipP";
  else if (n > 0) out += " P:" + words_text(rec.ptsin, 2 * n);
  if (reader.integers_passed_over) out += " skipI";
  else if (m > 0) out += " I:" + words_text(rec.intin, m);
  return out;
}

// A reader on an open file together with the record it fills. The session owns the DOS handle and
// closes it when it goes out of scope. After construction nothing has been read yet: a test calls
// start(), or fills the first block and positions the reader itself.
struct Session {
  RecordReader reader;
  MetaRecord record{};
  WORD handle = 0;

  explicit Session(const std::string& path, int buffer_bytes = 128) {
    reader.init(buffer_bytes, reader_dos_read, reader_dos_seek);
    handle = DosFileOpen(path.c_str(), 0);
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_EQ(dos_regs.error, 0) << path;
    reader.input_handle = handle;
    // Set after init, which does not make the reader ready by itself; until then read_record
    // yields 0.
    reader.input_ready = true;
  }
  ~Session() { DosFileClose(handle); }

  // The header section and positioning, as both translators do them.
  void start() {
    // The order matters: header_word reads from the block just filled, and header_words must be
    // known before start_records can place the reader behind the header. start_records also drops
    // the first record, so the first read_record yields the second.
    reader.fill_buffer();
    reader.header_words = reader.header_word(kHeaderSizeWord);
    reader.start_records(record);
  }

  // Every read_record result up to and including the first 0.
  std::vector<std::string> read_all() {
    std::vector<std::string> trace;
    // The bound keeps a reader that never yields 0 from hanging the test; the overlong trace then
    // fails the comparison.
    for (int guard = 0; guard < 100; ++guard) {
      int r = reader.read_record(record, kIntegerCapacity, kPointCapacity);
      trace.push_back(describe(r, record, reader));
      // Only 0 stops the loop. An end mark, -1, goes into the trace and reading goes on, since
      // records may follow it.
      if (r == 0) break;
    }
    return trace;
  }
};

// The name serves both as the test's name and as the file's, so it must be unique and made of
// letters, digits and underscores, as GoogleTest requires.
struct ReaderCase {
  const char* name;
  const char* description;
  std::vector<std::string> expected;  // after start_records
};

// Most cases open with "op 3" as the record that start() drops. Point limits count words, not
// points: n=128 is 256 words and still stored, n=129 is 258 and passed over. Where the data ends
// inside an array, the rest keeps what the record before left there: n=4 asks for 8 words, the
// file has 5 and 6, and six 1s remain from the earlier polyline.
const ReaderCase kReaderCases[] = {
    {"OnlyEndMarkYieldsNothing", "header\nend\n", {"0"}},
    {"FirstRecordIsDropped", "header\nv_pline pts 1 2 3 4\nend\n", {"-1", "0"}},
    {"RecordsAfterTheEndMarkAreRead",
     "header\nop 3\nend\nvsl_type ints 2\n", {"-1", "15 m1 I:2", "0"}},
    {"EmptyRecordIsFourWords", "header\nop 3\nop 3\nop 4\nend\n", {"3", "4", "-1", "0"}},
    {"LongHeaderIsSkipped",
     "header size=20\nv_pline pts 1 2 3 4\nvsl_type ints 3\nend\n", {"15 m1 I:3", "-1", "0"}},
    {"HeaderLongerThanTheFileYieldsNothing",
     "header size=500 length=15\nop 3\nvsl_type ints 3\nend\n", {"0"}},
    {"NegativeCountsReadNoWords",
     "header\nop 3\nop 6 n=-2 m=-1\nvsl_type ints 7\n", {"6 n-2 m-1", "15 m1 I:7", "0"}},
    {"OddLastByteIsNeverAWord",
     "header\nop 3\nvsl_type ints 5\nbytes 0xFF 0xFF 0xFF\n", {"15 m1 I:5", "-1", "0"}},
    {"PointLimitIsInclusive",
     "header\nop 3\nv_pline pts 7*256\nv_pline pts 9*258\nvsl_type ints 1\n",
     {"6 n128 P:7*256", "6 n129 skipP", "15 m1 I:1", "0"}},
    {"IntegerLimitIsInclusive",
     "header\nop 3\nvsf_udpat ints 3*80\nvsf_udpat ints 4*81\nvsl_width pts 2 0\n",
     {"112 m80 I:3*80", "112 m81 skipI", "16 n1 P:2,0", "0"}},
    {"PointsAcrossABlockBoundaryAreReadWhole",
     // 30 header bytes + 8 + 8 control bytes: the 128 point words run
     // across the first two block boundaries.
     "header\nop 3\nv_pline pts 1*100 5*28\nend\n", {"6 n64 P:1*100,5*28", "-1", "0"}},
    {"DataEndingInControlWordsEndsReading", "header\nop 3\nvsl_type ints 1\nwords 6 2\n",
     {"15 m1 I:1", "0"}},
    {"DataEndingInArraysKeepsEarlierWords",
     "header\nop 3\nv_pline pts 1*8\nv_pline n=4 pts 5 6\n",
     {"6 n4 P:1*8", "6 n4 P:5,6,1*6", "0"}},
    {"HugeVertexCountIsPassedOver", "header\nop 3\nop 6 n=32767 pts 1 2 3 4\n", {"6 n32767 skipP", "0"}},
    {"EmptyFileYieldsNothing", "", {"0"}},
};

class ReaderCases : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderCases, YieldsTheRecordsBehindTheFirst) {
  const ReaderCase& c = GetParam();
  // With 128 bytes the longer files need several blocks; 4096 holds each of these files whole. The
  // records must not depend on which it is.
  for (int buffer : {128, 4096}) {
    Session s(write_metafile(std::string(c.name) + ".GEM", c.description), buffer);
    s.start();
    EXPECT_EQ(s.read_all(), c.expected) << "buffer " << buffer;
  }
}

INSTANTIATE_TEST_SUITE_P(Metafiles, ReaderCases, ::testing::ValuesIn(kReaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RecordReader, BigEndianFileReadsTheSameRecords) {
  // The same picture as a 68000 machine writes it: the reader finds the
  // byte order in the first block and yields the same header words and
  // records, with either block size.
  const char* description =
      "header size=20 max_x=640 max_y=-480\nop 3\nv_pline pts 1 -2 300 4\nv_gtext pts 5 6 ints 65 66\nend\n";
  const std::string little = write_metafile("little.GEM", description);
  const std::string big = gemkit_test::write_file(gemkit_test::scratch_path("big.GEM"),
                                                  gemkit_test::big_endian_twin(gemkit_test::read_file(little)));
  // 300 is 0x012C, so a reader with the wrong order would yield 11265 here; the dropped "op 3"
  // does not appear.
  const std::vector<std::string> expected = {"6 n2 P:1,-2,300,4", "8 n1 m2 P:5,6 I:65,66", "-1", "0"};
  for (int buffer : {128, 4096}) {
    Session a(little, buffer), b(big, buffer);
    a.start();
    b.start();
    EXPECT_EQ(a.reader.byte_order, ByteOrder::kLittleEndian);
    EXPECT_EQ(b.reader.byte_order, ByteOrder::kBigEndian);
    for (int k = 0; k < kHeaderWordsRead; ++k) EXPECT_EQ(b.reader.header_word(k), a.reader.header_word(k)) << k;
    EXPECT_EQ(b.reader.header_words, 20);
    EXPECT_EQ(a.read_all(), expected);
    EXPECT_EQ(b.read_all(), expected);
  }
}

TEST(RecordReader, TheByteOrderIsTheFirstBlocksAndHoldsForTheFile) {
  // Read as one file: a PC header, then a block whose bytes would read as a
  // 68000 header. Only the first block decides; a later block leaves the
  // order as it is, and init starts afresh.
  std::vector<uint8_t> bytes = build_metafile("header size=16\n");  // exactly the first block
  // 24 words are 48 bytes, so with the 16-word header before it the whole file is 80 bytes.
  const std::vector<uint8_t> m68k_header = gemkit_test::big_endian_twin(build_metafile("header size=24 version=101 ndc=2\n"));
  bytes.insert(bytes.end(), m68k_header.begin(), m68k_header.end());
  reader_memory_file(0, bytes.data(), bytes.size());
  RecordReader reader;
  // Blocks of 32 bytes end exactly where the first header does, so the second block begins with
  // the 68000 header's FF FF 00 18.
  reader.init(32, reader_memory_read, reader_memory_seek);
  reader.input_ready = true;
  reader.fill_buffer();
  reader.header_words = reader.header_word(kHeaderSizeWord);
  EXPECT_EQ(reader.byte_order, ByteOrder::kLittleEndian);
  // Takes the remaining 48 bytes as blocks of 32 and 16, until a fill yields nothing.
  while (reader.fill_buffer() > 0) {
  }
  EXPECT_EQ(reader.byte_order, ByteOrder::kLittleEndian);

  reader_memory_file(0, m68k_header.data(), m68k_header.size());
  // The same reader is used again on purpose: a byte order left over from the first file would
  // show here.
  reader.init(32, reader_memory_read, reader_memory_seek);
  reader.input_ready = true;
  reader.fill_buffer();
  EXPECT_EQ(reader.byte_order, ByteOrder::kBigEndian);
  EXPECT_EQ(reader.header_word(kHeaderSizeWord), 24);
}

TEST(RecordReader, EndMarkLeavesTheOtherControlWords) {
  // An end mark is one word long, so reading it replaces contrl[0] alone. The counts and sub-code
  // seen after a -1 are those of the record before and describe no data.
  Session s(write_metafile("endmark.GEM", "header\nop 3\nop 6 n=3 m=2 sub=9 pts 1*6 ints 1 1\nend\n"));
  s.start();
  ASSERT_EQ(s.reader.read_record(s.record, 80, 256), 1);
  ASSERT_EQ(s.reader.read_record(s.record, 80, 256), -1);
  EXPECT_EQ(s.record.contrl[0], -1);
  EXPECT_EQ(s.record.contrl[1], 3);
  EXPECT_EQ(s.record.contrl[3], 2);
  EXPECT_EQ(s.record.contrl[5], 9);
}

TEST(RecordReader, PassedOverFlagsHoldForOneRecordOnly) {
  // 300 words are above the limit of 256, so the first record read is passed over; the "op 3"
  // behind it has no arrays and must clear the flag again.
  Session s(write_metafile("flags.GEM", "header\nop 3\nv_pline pts 0*300\nop 3\n"));
  s.start();
  ASSERT_EQ(s.reader.read_record(s.record, 80, 256), 1);
  EXPECT_TRUE(s.reader.points_passed_over);
  ASSERT_EQ(s.reader.read_record(s.record, 80, 256), 1);
  EXPECT_FALSE(s.reader.points_passed_over);
  EXPECT_FALSE(s.reader.integers_passed_over);
}

TEST(RecordReader, LimitsAboveTheCapacitiesAreCappedAtThem) {
  Session s(write_metafile("caps.GEM", "header\nop 3\nv_pline pts 1*300\nvsf_udpat ints 2*90\n"));
  s.start();
  // The limits of 1000 would let 300 point words and 90 integers through, but the record has room
  // for 256 and 80. Capping keeps the reader from writing past its arrays.
  ASSERT_EQ(s.reader.read_record(s.record, 1000, 1000), 1);
  EXPECT_TRUE(s.reader.points_passed_over);
  ASSERT_EQ(s.reader.read_record(s.record, 1000, 1000), 1);
  EXPECT_TRUE(s.reader.integers_passed_over);
}

TEST(RecordReader, NotReadyYieldsNothing) {
  RecordReader reader;
  reader.init(128, reader_dos_read, reader_dos_seek);
  MetaRecord record{};
  EXPECT_EQ(reader.read_record(record, 80, 256), 0);
}

TEST(RecordReader, HeaderWordsPastTheDataReadZero) {
  // 7 bytes: words 0..2 and an odd byte that belongs to no word.
  std::string path = gemkit_test::scratch_path("short.GEM");
  gemkit_test::write_file(path, std::vector<uint8_t>{0xFF, 0xFF, 0x0F, 0x00, 0xFF, 0xFF, 0x42});
  Session s(path);
  // The fill reports the 7 bytes read, while data_end is rounded down to whole words, so the odd
  // 0x42 never becomes half of word 3.
  EXPECT_EQ(s.reader.fill_buffer(), 7);
  EXPECT_EQ(s.reader.data_end, 6);
  EXPECT_EQ(s.reader.header_word(0), -1);
  EXPECT_EQ(s.reader.header_word(1), 15);
  EXPECT_EQ(s.reader.header_word(2), -1);
  for (int k = 3; k < 15; ++k) EXPECT_EQ(s.reader.header_word(k), 0) << k;
}

TEST(RecordReader, SecondRewindReusesTheFirstBlock) {
  Session s(write_metafile("rewind.GEM", "header\nop 3\nvsl_type ints 4\n"));
  s.reader.fill_buffer();
  s.reader.header_words = s.reader.header_word(kHeaderSizeWord);
  // Reset after the first fill, so that the counts below belong to the two rewinds alone: one seek
  // and one read for both.
  dos_reset_call_counts();
  EXPECT_EQ(s.reader.rewind_to_records(), 1);
  EXPECT_EQ(s.reader.rewind_to_records(), 1);
  EXPECT_EQ(dos_call_count(DosService::Seek), 1);
  EXPECT_EQ(dos_call_count(DosService::Read), 1);
  // rewind_to_records only positions the reader. Unlike start_records it drops nothing, so the
  // first record, opcode 3, is the one read.
  EXPECT_EQ(s.reader.read_record(s.record, 80, 256), 1);
  EXPECT_EQ(s.record.contrl[0], 3);
}

TEST(RecordReader, FailedRewindReadsNoRecords) {
  const char* description = "header\nop 3\nvsl_type ints 4\nend\n";
  for (DosService failing : {DosService::Seek, DosService::Read}) {
    Session s(write_metafile("norewind.GEM", description));
    s.reader.fill_buffer();
    s.reader.header_words = s.reader.header_word(kHeaderSizeWord);
    // Injected after the header was read, so that the failure falls in start_records and nowhere
    // earlier.
    dos_inject_failure(failing, kDosGeneralFailure);
    s.reader.start_records(s.record);
    // Cleared before reading on, so the single 0 comes from the reader not being positioned and
    // not from another failing call.
    dos_clear_injections();
    EXPECT_FALSE(s.reader.positioned);
    EXPECT_TRUE(s.reader.read_failed);
    EXPECT_EQ(s.read_all(), std::vector<std::string>{"0"});
  }
}

TEST(RecordReader, FailedReadEndsTheRecords) {
  // A header of 64 words fills the first block exactly, so the first
  // record behind it needs a second read, which fails.
  Session s(write_metafile("readfail.GEM", "header size=64\nop 3\nvsl_type ints 4\n"));
  s.reader.fill_buffer();
  s.reader.header_words = s.reader.header_word(kHeaderSizeWord);
  // Positioning has to succeed before the failure is injected; the failing read is then the one
  // read_record makes for the next block.
  ASSERT_EQ(s.reader.rewind_to_records(), 1);
  dos_inject_failure(DosService::Read, kDosGeneralFailure);
  EXPECT_FALSE(s.reader.read_failed);
  // A failed read yields 0 just as the end of the data does; read_failed is what tells the two
  // apart.
  EXPECT_EQ(s.reader.read_record(s.record, 80, 256), 0);
  dos_clear_injections();
  EXPECT_TRUE(s.reader.read_failed);
}

}  // namespace

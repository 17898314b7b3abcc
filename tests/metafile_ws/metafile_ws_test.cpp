// The metafile workstation: the bytes it writes for a handful of calls, the
// header words it fills in, the name it writes to, failed writes, and a
// round trip through the record reader.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "dos/dos.h"
#include "format/metafile/record_reader.h"
#include "tests/support/test_files.h"
#include "tests/support/vdi_call.h"
#include "vdi.h"

namespace {

using gemkit_test::read_file;
using gemkit_test::scratch_path;

// Joins each byte pair low byte first; the cast to int16_t gives the sign back, so FF FF becomes
// -1 and compares with the literals below. An odd last byte is dropped, and an empty string gives
// an empty vector.
std::vector<int> words_of(const std::string& bytes) {
  std::vector<int> w;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2)
    w.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                     (static_cast<uint8_t>(bytes[i + 1]) << 8)));
  return w;
}

// The 24 header words as the workstation writes them, by hand.
std::vector<int> header(int ndc, int x0, int y0, int x1, int y1, int page_w = 0, int page_h = 0,
                        std::vector<int> window = {0, 0, 0, 0}, int bit_image = 0) {
  // Words 0 to 9 stand here; the window then lands in words 10 to 13 and the flag in word 14, with
  // zeros up to word 23. A window of any length but four would shift the flag.
  std::vector<int> h = {-1, 24, 101, ndc, x0, y0, x1, y1, page_w, page_h};
  h.insert(h.end(), window.begin(), window.end());
  h.push_back(bit_image);
  h.resize(24, 0);
  return h;
}

// `a` is taken by value, so it can be extended and returned without touching the caller's vector.
std::vector<int> concat(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The tests share one working directory and one default output name, so SetUp must put both into a
// known state before a workstation opens.
class MetafileWorkstation : public ::testing::Test {
 protected:
  void SetUp() override {
    dos_clear_injections();
    // A fatal failure here keeps the test body from running, so no test writes its files into some
    // other directory.
    ASSERT_EQ(chdir(gemkit_test::scratch_dir().c_str()), 0);
    // A file left by an earlier test could otherwise pass for this test's output. The result is
    // ignored, since usually there is nothing to remove.
    std::remove("GEMFILE.GEM");
  }
  // Opens device 31 with the given coordinate system (work_in[10]).
  WORD open(WORD coordinates = 2) {
    // The handle starts at 0, the value the tests take for a failed open, so each caller asserts
    // that it has changed before drawing.
    WORD work_in[11] = {31, 1, 1, 1, 1, 1, 1, 1, 1, 1, coordinates};
    WORD work_out[57] = {};
    WORD handle = 0;
    v_opnwk(work_in, &handle, work_out);
    return handle;
  }
};

// The extents 10, 20, 30, 40 in the expected header come from the polyline's two points; no call
// here sets them.
TEST_F(MetafileWorkstation, WritesHeaderRecordsAndEndMark) {
  WORD h = open();
  ASSERT_NE(h, 0);
  vsl_color(h, 3);
  WORD line[4] = {10, 20, 30, 40};
  v_pline(h, 2, line);
  WORD item[2] = {10, 13};
  v_write_meta(h, 2, item, 0, nullptr);
  WORD extnd[57];
  vq_extnd(h, 0, extnd);  // inquiries leave no record
  vst_em(h, 20);          // nor does this runtime's own call, no GEM call
  v_clswk(h);
  // A record is its opcode, vertex count, integer count and sub-opcode, then the points and the
  // integers. So 6, 2, 0, 0 is followed by four coordinates, and 5, 0, 2, 99 by two integers.
  const std::vector<int> body = {
      17, 0, 1, 0, 3,                   // vsl_color 3
      6, 2, 0, 0, 10, 20, 30, 40,       // v_pline of two points
      5, 0, 2, 99, 10, 13,              // v_write_meta: group of 13
      -1,                               // end mark
  };
  EXPECT_EQ(words_of(read_file("GEMFILE.GEM")), concat(header(2, 10, 20, 30, 40), body));
}

// Coordinate system 0 goes into header word 3. The bar alone would give extents of -100, 50, 200,
// 300, so the expected -5000 to 5000 shows that the later escape wins.
TEST_F(MetafileWorkstation, HeaderTakesExtentsPageSizeAndWindowFromTheEscapes) {
  WORD h = open(0);
  ASSERT_NE(h, 0);
  vm_pagesize(h, 2540, 1905);
  vm_coords(h, -8000, 6000, 8000, -6000);
  WORD box[4] = {-100, 50, 200, 300};
  v_bar(h, box);
  // The update-extents escape overrides the bounding box of the output.
  vdi_call(h, 5, {-5000, -4000, 5000, 4000}, {}, 98);
  v_clswk(h);
  // Just the bar is left as a record: page size, window and extents went into the header.
  const std::vector<int> body = {11, 2, 0, 1, -100, 50, 200, 300, -1};
  EXPECT_EQ(words_of(read_file("GEMFILE.GEM")),
            concat(header(0, -5000, -4000, 5000, 4000, 2540, 1905, {-8000, 6000, 8000, -6000}),
                   body));
}

// The circle spans 100 - 40 = 60 to 100 + 40 = 140 both ways, and the image's corners pull the
// minimum down to 0, which makes 0, 0, 140, 140.
TEST_F(MetafileWorkstation, BoundingBoxCoversCirclesAndTheBitImageFlagIsSet) {
  WORD h = open();
  ASSERT_NE(h, 0);
  v_circle(h, 100, 100, 40);
  WORD corners[4] = {0, 0, 20, 10};
  v_bit_image(h, "DUCK.IMG", 1, 0, 0, 0, 0, corners);
  v_clswk(h);
  std::vector<int> w = words_of(read_file("GEMFILE.GEM"));
  ASSERT_GE(w.size(), 24u);
  // The records behind the header are not compared here.
  EXPECT_EQ(std::vector<int>(w.begin(), w.begin() + 24), header(2, 0, 0, 140, 140, 0, 0,
                                                                {0, 0, 0, 0}, 1));
}

// The name has to be given before any output call. SetUp removed GEMFILE.GEM, so the empty read
// shows that nothing went to the default name.
TEST_F(MetafileWorkstation, FileNameEscapeRightAfterTheOpenNamesTheFile) {
  WORD h = open();
  ASSERT_NE(h, 0);
  vm_filename(h, "PICTURE.TXT");  // the extension stays GEM
  vswr_mode(h, 3);
  v_clswk(h);
  EXPECT_EQ(read_file("GEMFILE.GEM"), "");
  EXPECT_EQ(words_of(read_file("PICTURE.GEM")),
            concat(header(2, 0, 0, 0, 0), {32, 0, 1, 0, 3, -1}));
  // The name served that file only.
  h = open();
  ASSERT_NE(h, 0);
  v_clswk(h);
  EXPECT_EQ(words_of(read_file("GEMFILE.GEM")), concat(header(2, 0, 0, 0, 0), {-1}));
}

// Both ways of failing must end alike: a message that names the file, and no file on disk.
TEST_F(MetafileWorkstation, FailedWriteKeepsNoFile) {
  const std::pair<const char*, bool> cases[] = {{"write error", true}, {"disk full", false}};
  for (const auto& [what, error] : cases) {
    SCOPED_TRACE(what);
    WORD h = open();
    ASSERT_NE(h, 0);
    WORD line[4] = {1, 2, 3, 4};
    v_pline(h, 2, line);
    // Armed after the drawing and just before the close, so the failure strikes the writing that
    // v_clswk does.
    if (error) dos_inject_failure(DosService::Write, kDosWriteProtect);
    else dos_inject_short_write(10);
    testing::internal::CaptureStderr();
    v_clswk(h);
    std::string err = testing::internal::GetCapturedStderr();
    // Cleared inside the loop, so that the next case opens its workstation with working writes.
    dos_clear_injections();
    EXPECT_NE(err.find("GEMFILE.GEM"), std::string::npos) << err;
    EXPECT_NE(access("GEMFILE.GEM", F_OK), 0) << "a partial file was left";
  }
}

// What the workstation writes reads back record by record, through the
// translators' reader.
TEST_F(MetafileWorkstation, RoundTripThroughTheRecordReader) {
  WORD h = open();
  ASSERT_NE(h, 0);
  vsl_color(h, 2);
  WORD area[6] = {0, 0, 50, 0, 25, 40};
  v_fillarea(h, 3, area);
  v_gtext(h, 5, 6, "Hi");
  v_clswk(h);

  WORD fd = DosFileOpen("GEMFILE.GEM", 0);
  ASSERT_EQ(dos_regs.error, 0);
  static RecordReader reader;
  reader.init(128, reader_dos_read, reader_dos_seek);
  // The order matters: fill_buffer reads through the handle, the header size can be taken only
  // from a filled buffer, and the records start behind that many words.
  reader.input_handle = fd;
  reader.input_ready = true;
  ASSERT_GT(reader.fill_buffer(), 0);
  reader.header_words = reader.header_word(kHeaderSizeWord);
  EXPECT_EQ(reader.header_words, 24);
  ASSERT_EQ(reader.rewind_to_records(), 1);
  static MetaRecord r;
  struct Want {
    int result, opcode, n, m;
    std::vector<int> pts, ints;
  };
  // A result of 1 is a record, -1 the end mark and 0 the end of the data; the last two carry no
  // record to compare.
  const Want wants[] = {
      {1, 17, 0, 1, {}, {2}},
      {1, 9, 3, 0, {0, 0, 50, 0, 25, 40}, {}},
      {1, 8, 1, 2, {5, 6}, {'H', 'i'}},
      {-1, -1, 0, 0, {}, {}},
      {0, 0, 0, 0, {}, {}},
  };
  for (const Want& w : wants) {
    // The limits are 80 integer words and 256 point words, that is 128 vertices.
    ASSERT_EQ(reader.read_record(r, 80, 256), w.result);
    if (w.result != 1) continue;
    EXPECT_EQ(r.contrl[0], w.opcode);
    EXPECT_EQ(r.contrl[1], w.n);
    EXPECT_EQ(r.contrl[3], w.m);
    for (size_t i = 0; i < w.pts.size(); ++i) EXPECT_EQ(r.ptsin[i], w.pts[i]);
    for (size_t i = 0; i < w.ints.size(); ++i) EXPECT_EQ(r.intin[i], w.ints[i]);
  }
  DosFileClose(fd);

  // The console lister lists it back, the first record dropped as always.
  const std::string mflist = gemkit_test::built_program("cli/mflist");
  // Without a runnable mflist the test ends here, with the reader's checks already made.
  if (access(mflist.c_str(), X_OK) != 0) return;
  auto listing = gemkit_test::run_program(mflist, {"GEMFILE.GEM"});
  EXPECT_EQ(listing.status, 0) << listing.err;
  EXPECT_NE(listing.out.find("#define HEADER_SIZE 24"), std::string::npos) << listing.out;
  // vsl_color was the first call after the open, so it is the record that the lister drops.
  EXPECT_EQ(listing.out.find("vsl_color"), std::string::npos);
  EXPECT_NE(listing.out.find("pxyarray [5] = 40;\r\nv_fillarea (vdi_handle, 3, pxyarray);"),
            std::string::npos)
      << listing.out;
  EXPECT_NE(listing.out.find("v_gtext (vdi_handle, 5, 6, \"Hi\");"), std::string::npos);
  EXPECT_NE(listing.out.find("v_clswk (vdi_handle);"), std::string::npos);
}

}  // namespace

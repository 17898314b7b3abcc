// Playback onto a headless 200x200 screen: where the fitted mapping and the
// generated procedure's mapping put a picture, and what each leaves out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "cli/mfplay/play.h"
#include "format/metafile/description.h"
#include "runtime/runtime.h"
#include "runtime/screen/screen.h"
#include "tests/support/headless_runtime.h"

namespace {

class Playback : public ::testing::Test {
 protected:
  void SetUp() override {
    gemrt::RuntimeConfig config;
    config.width = 200;
    config.height = 200;
    ASSERT_TRUE(gemkit_test::open_headless(config));
  }
  void TearDown() override { gemrt::runtime_close(); }

  mfplay::PlayCounts play(const std::string& description, bool like_generated = false,
                          bool whole_area = false, bool recorded_sizes = false) {
    std::vector<uint8_t> bytes = build_metafile(description);
    mfplay::PlayOptions options;
    options.like_generated = like_generated;
    options.whole_area = whole_area;
    options.recorded_sizes = recorded_sizes;
    mfplay::PlayCounts counts;
    std::string error;
    EXPECT_TRUE(mfplay::play_bytes(bytes.data(), bytes.size(), options, counts, error)) << error;
    return counts;
  }
  static bool black(int x, int y) {
    return gemrt::screen().at(x, y) == gemrt::screen().pixel_for_index(1);
  }
};

// The screen workstation opens with solid black fills (interior 1, colour 1).
TEST_F(Playback, ExtentsFillTheCanvas) {
  play("header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vr_recfl pts 0 0 49 49\nend");
  // Scale 2: picture 0..49 covers pixels 0..98.
  EXPECT_TRUE(black(0, 0));
  EXPECT_TRUE(black(98, 98));
  EXPECT_FALSE(black(101, 101));
  EXPECT_FALSE(black(150, 20));
}

TEST_F(Playback, NormalisedPicturesShowTheRightWayUp) {
  play("header ndc=0 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vr_recfl pts 0 0 49 49\nend");
  // y = 99 is the top row: y 0..49 lands on rows 198 down to 100.
  EXPECT_TRUE(black(5, 195));
  EXPECT_TRUE(black(5, 101));
  EXPECT_FALSE(black(5, 5));
  EXPECT_FALSE(black(5, 97));
}

TEST_F(Playback, CoordinateWindowTellsWhichWayYGrows) {
  // Flag 0, but a window whose lower left has the larger y: y grows down.
  play("header ndc=0 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=99 ur_x=99 ur_y=0\n"
       "vr_recfl pts 0 0 49 49\nend");
  EXPECT_TRUE(black(5, 5));
  EXPECT_FALSE(black(5, 195));
}

TEST_F(Playback, EmptyExtentsFitTheBoundingBox) {
  play("header ndc=2 min_x=0 min_y=0 max_x=0 max_y=0 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vr_recfl pts 10 10 19 19\nend");
  // The box 10..19 is the whole picture: 10 lands on pixel 0, 19 on 199.
  EXPECT_TRUE(black(0, 0));
  EXPECT_TRUE(black(199, 199));
  EXPECT_TRUE(black(0, 199));
}

TEST_F(Playback, OutlinesOnTheExtentsKeepEveryEdge) {
  // The extents land on the first and the last pixel: a one-pixel outline
  // round them is whole.
  play("header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vsf_interior ints 0\n"
       "v_pline pts 0 0 99 0 99 99 0 99 0 0\nend");
  for (int i = 0; i < 200; i += 7) {
    EXPECT_TRUE(black(i, 0)) << i;
    EXPECT_TRUE(black(i, 199)) << i;
    EXPECT_TRUE(black(0, i)) << i;
    EXPECT_TRUE(black(199, i)) << i;
  }
  EXPECT_FALSE(black(100, 100));
}

TEST_F(Playback, JustifiedTextOnTheExtentsEndsOnTheLastPixel) {
  // The drawing program's extents hold its texts: a justified line runs
  // from its point to its set length, which end on the first and the last
  // pixel here, so the line is drawn whole without a margin for text
  // (docs/mfplay.md). Bold widens every letter and still ends on the length.
  for (const char* effects : {"0", "1"}) {
    SCOPED_TRACE(effects);
    gemrt::screen().clear(0);
    play(std::string("header ndc=2 min_x=0 min_y=0 max_x=999 max_y=999 ll_x=0 ll_y=999 ur_x=999 ur_y=0\n"
                     "vst_height pts 0 150\nvst_effects ints ") +
         effects +
         "\n"
         "v_justified pts 0 500 999 0 ints 1 1 text \"HELLO WORLD\"\nend");
    int left = 200, right = -1;
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x)
        if (black(x, y)) {
          left = std::min(left, x);
          right = std::max(right, x);
        }
    EXPECT_LE(left, 2);
    // The D's stem ends a pixel or more before its advance does, on the
    // last pixel: a line cut by the canvas edge would have ink there.
    EXPECT_GE(right, 194);
    EXPECT_LT(right, 199);
  }
}

TEST_F(Playback, WideOutlinesOnTheExtentsStayInside) {
  // The area keeps a margin of half the widest line: the strokes of a wide
  // outline on the extents are as wide as the same line drawn across the
  // middle (the pen is 2 pixels wider across than down), none of them cut by
  // the canvas edge.
  play("header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vsl_width pts 10 0\n"
       "v_pline pts 0 0 99 0 99 99 0 99 0 0\n"
       "v_pline pts 50 20 50 80\n"
       "v_pline pts 20 50 80 50\nend");
  auto run_across = [](int y, int from, int to) {
    int n = 0;
    for (int x = from; x < to; ++x) n += black(x, y);
    return n;
  };
  auto run_down = [](int x, int from, int to) {
    int n = 0;
    for (int y = from; y < to; ++y) n += black(x, y);
    return n;
  };
  const int across = run_across(70, 60, 140);  // the middle vertical line
  const int down = run_down(70, 60, 140);      // the middle horizontal line
  EXPECT_GE(down, 15);
  EXPECT_EQ(across, down + 2);
  EXPECT_EQ(run_across(70, 0, 60), across);    // left stroke
  EXPECT_EQ(run_across(70, 140, 200), across); // right stroke
  EXPECT_EQ(run_down(70, 0, 60), down);        // top stroke
  EXPECT_EQ(run_down(70, 140, 200), down);     // bottom stroke
}

TEST_F(Playback, AreaKeepsThePictureProportionsCentred) {
  play("header ndc=2 min_x=0 min_y=0 max_x=199 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
       "vr_recfl pts 0 0 199 99\nend");
  // 200 by 100 on 200 by 200: rows 50..149.
  EXPECT_FALSE(black(100, 45));
  EXPECT_TRUE(black(100, 52));
  EXPECT_TRUE(black(100, 147));
  EXPECT_FALSE(black(100, 153));
}

// The whole-area frame stretches the same picture over every row, in both
// ways of playing.
TEST_F(Playback, WholeAreaFrameStretchesThePicture) {
  const char picture[] =
      "header ndc=2 min_x=0 min_y=0 max_x=199 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
      "vsl_type ints 1\n"
      "vr_recfl pts 0 0 199 99\nend";
  for (bool like_generated : {false, true}) {
    SCOPED_TRACE(like_generated ? "like generated" : "fitted");
    play(picture, like_generated, true);
    EXPECT_TRUE(black(100, 2));
    EXPECT_TRUE(black(100, 197));
    EXPECT_TRUE(black(2, 100));
    play(picture, like_generated, false);
    EXPECT_FALSE(black(100, 2));
    EXPECT_FALSE(black(100, 197));
  }
}

TEST_F(Playback, FittedPlaysUpToTheEndMarkAndScalesSizes) {
  mfplay::PlayCounts c = play(
      "header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
      "vsl_width pts 10 0\n"
      "v_pline pts 0 50 99 50\n"
      "end\n"
      "vr_recfl pts 0 0 99 20\n");
  EXPECT_EQ(c.played, 2);
  // Width 10 at scale 2 is a line 20 pixels wide around row 100.
  EXPECT_TRUE(black(100, 92));
  EXPECT_TRUE(black(100, 108));
  EXPECT_FALSE(black(100, 85));
  EXPECT_FALSE(black(100, 20));  // behind the end mark
}

// The procedure with its sizes as recorded reads as the desktop translator
// does; scaled, it draws the records the viewer plays.
const char kEndMarkPicture[] =
    "header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
    "vr_recfl pts 0 0 99 99\n"
    "vr_recfl pts 0 0 9 9\n"
    "end\n"
    "vr_recfl pts 90 90 99 99\n";

TEST_F(Playback, LikeGeneratedScaledDrawsFromTheFirstRecordToTheEndMark) {
  mfplay::PlayCounts c = play(kEndMarkPicture, true);
  EXPECT_EQ(c.played, 2);
  EXPECT_TRUE(black(100, 100));  // the first record fills the canvas
  mfplay::PlayCounts fitted = play(kEndMarkPicture);
  EXPECT_EQ(fitted.played, 2);
}

TEST_F(Playback, LikeGeneratedDropsTheFirstRecordAndReadsPastTheEndMark) {
  mfplay::PlayCounts c = play(kEndMarkPicture, true, false, true);
  EXPECT_EQ(c.played, 2);
  // Area (0, 0, 199, 199): x 9 maps to round(9 * 199 / 100) = 18.
  EXPECT_TRUE(black(0, 0));
  EXPECT_TRUE(black(18, 18));
  EXPECT_FALSE(black(21, 21));
  EXPECT_FALSE(black(100, 100));  // the first record is never drawn
  EXPECT_TRUE(black(185, 185));   // x 90 maps to 179
}

// A fill area of 129 vertices is over the reader's capacity: the generated
// procedure has no statement for it, the fitted playback draws it.
// A record that lacks the words its kind reads: the translation's one
// record still holds an earlier record's there (the procedure passes them,
// in either size form), the fitted playback takes 0. Here a line width
// without its point: the procedure draws the line 1 + 2 * 10 units wide,
// from the polyline before it, the playback one pixel wide.
TEST_F(Playback, ARecordsMissingWordsAreAnEarlierRecordsInTheProcedure) {
  const std::string picture =
      "header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\n"
      "v_pline pts 21 0 21 0\n"
      "vsl_width\n"
      "v_pline pts 0 50 99 50\n"
      "end\n";
  // y 50 lands on pixel 101 of the 200 high canvas; 21 units are 42 pixels.
  play(picture, true);
  EXPECT_TRUE(black(100, 90));
  play(picture);
  EXPECT_TRUE(black(100, 101));
  EXPECT_FALSE(black(100, 100));
  EXPECT_FALSE(black(100, 90));
}

TEST_F(Playback, RecordsOverTheReadersCapacity) {
  std::string corners = "v_fillarea pts 0 0 99 0 99 99 0 99";
  for (int i = 0; i < 125; ++i) corners += " 0 99";
  const std::string picture =
      "header ndc=2 min_x=0 min_y=0 max_x=99 max_y=99 ll_x=0 ll_y=0 ur_x=0 ur_y=0\nvsl_type ints 1\n" + corners + "\nend\n";
  mfplay::PlayCounts generated = play(picture, true, false, true);
  EXPECT_EQ(generated.skipped, 1);
  EXPECT_FALSE(black(100, 100));
  generated = play(picture, true);
  EXPECT_EQ(generated.skipped, 1);
  EXPECT_FALSE(black(100, 100));
  mfplay::PlayCounts fitted = play(picture);
  EXPECT_EQ(fitted.played, 2);
  EXPECT_TRUE(black(100, 100));
}

}  // namespace

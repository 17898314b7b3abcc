// What a translated picture draws once compiled, against what
// mfplay --like-generated draws for it: pixel for pixel the same.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

// Each parameter is a sample's base name, from which the program, metafile and PNG paths are
// built. The compiled program runs first, steered by environment variables, then mfplay plays the
// metafile, and the two PNGs are compared. A sample whose program isn't executable is skipped.
class GeneratedProcedure : public ::testing::TestWithParam<const char*> {};

TEST_P(GeneratedProcedure, DrawsWhatMfplayLikeGeneratedDraws) {
  const std::string sample = GetParam();
  const std::string program = built_program("tests/mfplay/generated_" + sample);
  if (access(program.c_str(), X_OK) != 0) GTEST_SKIP() << "not built: " << program;
  // The program waits in evnt_keybd after drawing; the scripted key lets it go on to close its
  // workstation and end.
  const std::string script = gemkit_test::write_file(scratch_path("one-key.txt"), "key Esc\n");
  const std::string compiled = scratch_path(sample + "-compiled.png");
  const std::string played = scratch_path(sample + "-played.png");

  setenv("GEM_DISPLAY", "headless", 1);
  setenv("GEM_SCRIPT", script.c_str(), 1);
  setenv("GEM_SNAPSHOT", compiled.c_str(), 1);
  // A value inherited from the caller's environment must not reach the program.
  unsetenv("GEM_SCREEN");
  auto run = run_program(program, {});
  // Cleared before the status is asserted, since a failed ASSERT returns at once and would leave
  // these set for later tests; mfplay must not inherit them either.
  unsetenv("GEM_SNAPSHOT");
  unsetenv("GEM_SCRIPT");
  unsetenv("GEM_DISPLAY");
  ASSERT_EQ(run.status, 0) << run.err;

  // The shared samples, and pictures made at build time beside the programs.
  const std::string metafile =
      sample == "EXTREMES" ? built_program("tests/mfplay/" + sample + ".GEM")
                           : std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/" + sample + ".GEM";
  auto play = run_program(built_program("cli/mfplay"), {"--like-generated", "-o", played, metafile});
  ASSERT_EQ(play.status, 0) << play.err;

  RgbImage compiled_image, played_image;
  std::string error;
  ASSERT_TRUE(read_png(compiled, compiled_image, error)) << error;
  ASSERT_TRUE(read_png(played, played_image, error)) << error;
  const std::vector<uint8_t>& a = compiled_image.rgb;
  const std::vector<uint8_t>& b = played_image.rgb;
  const int aw = compiled_image.width;
  // Equal sizes come first: the loop below is bounded by a alone but indexes b too.
  ASSERT_EQ(aw, played_image.width);
  ASSERT_EQ(compiled_image.height, played_image.height);
  long differing = 0;
  int first_x = -1, first_y = -1;
  for (size_t i = 0; i + 2 < a.size(); i += 3) {
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) {
      // The post-increment makes only the first mismatch store its position. At width 640, byte
      // 1926 is pixel 642, so x is 2 and y is 1.
      if (differing++ == 0) {
        first_x = static_cast<int>((i / 3) % static_cast<size_t>(aw));
        first_y = static_cast<int>((i / 3) / static_cast<size_t>(aw));
      }
    }
  }
  EXPECT_EQ(differing, 0) << "first difference at " << first_x << "," << first_y;
}

INSTANTIATE_TEST_SUITE_P(Samples, GeneratedProcedure,
                         ::testing::Values("BUS", "COMPASS", "DEMO", "DUCK", "EVENTS", "FFT",
                                           "FRANCEMP", "GANTT1", "H2OFACET", "ORGCHRT1"));
// Extents of -32768 and 32767: a width and height beyond a word.
INSTANTIATE_TEST_SUITE_P(Extremes, GeneratedProcedure, ::testing::Values("EXTREMES"));

}  // namespace

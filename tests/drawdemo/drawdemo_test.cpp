// drawdemo run by script: one alert per call of its picture (outside the
// metafile-only blocks), each answered and written into the trace in the
// order of the picture's records, then the picture as mfplay draws it with
// the same frame; keys typed at the alerts do not end it; its main routine
// makes its twelve steps; its procedure is mf2src's ordinary output without
// the fitting to the picture's proportions. The build's screenshots for the
// README are what the scripted run shows.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/drawdemo/picture_calls.h"
#include "tests/support/png_reader.h"
#include "tests/support/procedure_frame.h"
#include "tests/support/test_files.h"

namespace {

using drawdemo_test::alert_lines;
using drawdemo_test::announced_calls;
using gemkit_test::built_program;
using gemkit_test::read_file;
using gemkit_test::run_program;
using gemkit_test::scratch_path;
using gemkit_test::write_file;

const std::vector<std::string> kHeadless = {"GEM_DISPLAY=headless", "GEM_SCREEN=640x480"};

// The number of pixels in which two PNGs of the same size differ; -1 when
// either cannot be read or their sizes differ.
long differing_pixels(const std::string& a_path, const std::string& b_path) {
  RgbImage a, b;
  std::string error;
  if (!read_png(a_path, a, error) || !read_png(b_path, b, error) || a.width != b.width ||
      a.height != b.height)
    return -1;
  long differing = 0;
  for (size_t i = 0; i + 2 < a.rgb.size(); i += 3)
    if (a.rgb[i] != b.rgb[i] || a.rgb[i + 1] != b.rgb[i + 1] || a.rgb[i + 2] != b.rgb[i + 2])
      ++differing;
  return differing;
}

std::string drawdemo() { return DRAWDEMO_DIR "/drawdemo"; }

TEST(Drawdemo, AnnouncesEveryCallAndDrawsWhatMfplayDrawsWithItsFrame) {
  const std::vector<std::string> calls = announced_calls();
  // The eighteen attribute calls, two sets of thirteen items of one or two
  // output calls and their attributes; the application items are not here.
  ASSERT_GT(calls.size(), 18u + 26u);
  EXPECT_EQ(calls.front(), "vsl_type");
  EXPECT_EQ(std::vector<std::string>(calls.begin() + 14, calls.begin() + 18),
            (std::vector<std::string>{"vsf_interior", "vsf_style", "vsf_color", "vsf_perimeter"}));

  // The alert of the sun, drawn over the canvas painted so far, and the
  // finished picture.
  const std::string alert_shot = scratch_path("sun-alert.png");
  const std::string picture_shot = scratch_path("finished.png");
  std::string script = "# Answer every alert, show the sun's, end with a key.\n";
  bool shown = false;
  for (const std::string& call : calls) {
    if (call == "v_ellipse" && !shown) {
      script += "snap " + alert_shot + "\n";
      shown = true;
    }
    script += "alert 1\n";
  }
  script += "key Esc\n";
  const std::string script_file = write_file(scratch_path("answers.txt"), script);
  const std::string trace = scratch_path("answers.trace");
  std::vector<std::string> env = kHeadless;
  env.push_back("GEM_SCRIPT=" + script_file);
  env.push_back("GEM_TRACE=" + trace);
  env.push_back("GEM_SNAPSHOT=" + picture_shot);
  const auto run = run_program(drawdemo(), {}, {}, {}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");

  std::string expected_trace;
  for (const std::string& call : calls) expected_trace += alert_lines(call);
  EXPECT_EQ(read_file(trace), expected_trace);

  const std::string played = scratch_path("played.png");
  const auto play =
      run_program(built_program("cli/mfplay"),
                  {"--like-generated", "--sizes", "recorded", "--frame", "whole", "-o", played,
                   DRAWDEMO_PICTURE});
  ASSERT_EQ(play.status, 0) << play.err;
  EXPECT_EQ(differing_pixels(picture_shot, played), 0);
  // The alert stands over a half-painted canvas. The build's screenshots
  // for the README show the same.
  EXPECT_GT(differing_pixels(alert_shot, picture_shot), 0);
  EXPECT_EQ(differing_pixels(alert_shot, DRAWDEMO_DIR "/screenshots/drawdemo-alert.png"), 0);
  EXPECT_EQ(differing_pixels(picture_shot, DRAWDEMO_DIR "/screenshots/drawdemo.png"), 0);
}

// On a screen of other proportions than the picture's (EGA's 640 by 350)
// the picture is stretched over the whole screen, where the ordinary frame
// would keep its proportions.
TEST(Drawdemo, StretchesThePictureOverTheWholeScreen) {
  const std::vector<std::string> calls = announced_calls();
  std::string script;  // Return answers every alert, then ends the program
  for (size_t k = 0; k <= calls.size(); ++k) script += "key Return\n";
  const std::string shot = scratch_path("ega.png");
  const auto run = run_program(
      drawdemo(), {}, {}, {},
      {"GEM_DISPLAY=headless", "GEM_SCREEN=640x350",
       "GEM_SCRIPT=" + write_file(scratch_path("ega.txt"), script), "GEM_SNAPSHOT=" + shot});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string whole = scratch_path("ega-whole.png"), fit = scratch_path("ega-fit.png");
  for (const auto& [png, frame] : {std::pair{whole, "whole"}, std::pair{fit, "fit"}}) {
    const auto play = run_program(
        built_program("cli/mfplay"),
        {"--like-generated", "--sizes", "recorded", "--frame", frame, "--size", "640x350", "-o", png,
         DRAWDEMO_PICTURE});
    ASSERT_EQ(play.status, 0) << play.err;
  }
  EXPECT_EQ(differing_pixels(shot, whole), 0);
  EXPECT_GT(differing_pixels(shot, fit), 640 * 350 / 10);
}

TEST(Drawdemo, KeysTypedAtTheAlertsDoNotEndIt) {
  const std::vector<std::string> calls = announced_calls();
  // Return answers the first alert (its default button); the other keys do
  // nothing there. After the last alert the program still waits for its key.
  std::string script = "key x\nkey Esc\nkey Space\nkey Return\n";
  for (size_t k = 1; k < calls.size(); ++k) script += "alert 1\n";
  script += "snap " + scratch_path("waiting.png") + "\nkey q\n";
  const std::string script_file = write_file(scratch_path("keys.txt"), script);
  const std::string trace = scratch_path("keys.trace");
  std::vector<std::string> env = kHeadless;
  env.push_back("GEM_SCRIPT=" + script_file);
  env.push_back("GEM_TRACE=" + trace);
  env.push_back("GEM_SNAPSHOT=" + scratch_path("ended.png"));
  const auto run = run_program(drawdemo(), {}, {}, {}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  std::string expected_trace;
  for (const std::string& call : calls) expected_trace += alert_lines(call);
  EXPECT_EQ(read_file(trace), expected_trace);
  EXPECT_EQ(differing_pixels(scratch_path("waiting.png"), scratch_path("ended.png")), 0);
}

TEST(Drawdemo, MainRoutineMakesItsTwelveSteps) {
  const std::vector<std::string> calls = announced_calls();
  // Return answers every alert and then is the key that ends the program.
  std::string script;
  for (size_t k = 0; k <= calls.size(); ++k) script += "key Return\n";
  std::vector<std::string> env = kHeadless;
  env.push_back("GEM_SCRIPT=" + write_file(scratch_path("returns.txt"), script));
  const auto run = run_program(built_program("tests/drawdemo/drawdemo_probe"), {}, {}, {}, env);
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "appl_init\n"
            "graf_handle one scratch word\n"
            "v_opnvwk 1,1,1,1,1,1,1,1,1,1,2 handle physical, result 639,479\n"
            "graf_mouse 256 null, mouse hidden\n"
            "v_clrwk virtual, mouse hidden\n"
            "draw_picture virtual area 0,0,639,479 is_metafile 0 out open result, mouse hidden\n"
            "draw_picture returns, area 0,0,639,479, mouse hidden\n"
            "graf_mouse 257 null, mouse shown\n"
            "evnt_keybd, mouse shown\n"
            "v_clsvwk virtual\n"
            "appl_exit\n");
}

// The build's draw_picture is what mf2src writes for the picture with its
// sizes as recorded, without the x_saspect call and the centring: the area
// is mapped from the picture's extents as the caller passed it, and never
// written.
TEST(DrawdemoProcedure, IsTheOrdinaryOutputWithoutTheFitting) {
  const std::string built = read_file(DRAWDEMO_DIR "/drawings/PALETTE.c");
  ASSERT_FALSE(built.empty());
  const auto ordinary = run_program(built_program("cli/mf2src"),
                                    {"--name", "draw_picture", "--sizes", "recorded", "-o", "-",
                                     DRAWDEMO_PICTURE});
  ASSERT_EQ(ordinary.status, 0) << ordinary.err;
  const std::string fitting = gemkit_test::c_frame_fitting(1280, 960);
  std::string expected = ordinary.out;
  const size_t at = expected.find(fitting);
  ASSERT_NE(at, std::string::npos);
  expected.erase(at, fitting.size());
  EXPECT_EQ(built, expected);

  EXPECT_NE(built.find("    old_height = area -> g_h;\r\n"
                       "    x_sxform (0, 0, 1280, 960, area -> g_x, area -> g_y, area -> g_w, "
                       "area -> g_h);\r\n"),
            std::string::npos);
  const std::regex writes_area(R"(area\s*->\s*g_\w+\s*([-+*/]?=[^=]|\+\+|--)|&\s*area)");
  EXPECT_FALSE(std::regex_search(built, writes_area));
}

}  // namespace

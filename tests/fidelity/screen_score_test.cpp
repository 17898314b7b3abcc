// mfplay's drawing of every shared sample that GEM's screenshots show,
// scored against the screenshot (screen_score.h) at the best of the scales
// around the one the screenshot shows it at. The table of figures is
// printed; each screen has the score it reached as its floor, so that a
// change that draws less like GEM fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "tests/fidelity/screen_score.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

std::string screen_path(const std::string& name) {
  return std::string(GEMKIT_SAMPLES_DIR) + "/../reference/screens/" + name + ".png";
}
std::string sample_path(const std::string& name) {
  return std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/" + name + ".GEM";
}

// The drawing program's window shows the page here on every screenshot.
constexpr gemkit_test::ScreenArea kWindow = {84, 38, 537, 423};

struct Screen {
  const char* screen;
  const char* sample;
  double pixels_per_unit;  // about as the screenshot shows the picture
  gemkit_test::ScreenArea area;
  double floor;
};

// The actual-size screens show 0.0572 pixels a unit (91.5 pixels to the
// inch on a page of 1600 units to the inch).
const Screen kScreens[] = {
    {"g_CHARTS_GANTT1_actual", "GANTT1", 0.0572, kWindow, 0.84},
    {"g_CHARTS_ORGCHRT1_actual", "ORGCHRT1", 0.0572, kWindow, 0.88},
    {"g_EDUCATE_FACES-1_actual", "FACES-1", 0.0572, kWindow, 0.80},
    {"g_MAPS_COMPASS_actual", "COMPASS", 0.0572, kWindow, 0.91},
    {"g_CHARTS_GANTT1_fullpage", "GANTT1", 0.0334, kWindow, 0.91},
    {"g_CHARTS_ORGCHRT1_fullpage", "ORGCHRT1", 0.0334, kWindow, 0.85},
    // The whole upright page is the left part of the window.
    {"g_MAPS_COMPASS_fullpage", "COMPASS", 0.0258, {84, 38, 318, 423}, 0.88},
};

// The picture's extents from its header (words 4 to 7), as mfplay fits them.
bool extents(const std::string& file, int& width, int& height) {
  const std::string bytes = gemkit_test::read_file(file);
  if (bytes.size() < 16) return false;
  auto word = [&](int i) {
    return static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  };
  width = std::abs(word(6) - word(4)) + 1;
  height = std::abs(word(7) - word(5)) + 1;
  return true;
}

struct Scored {
  gemkit_test::ScreenFit fit;
  std::string canvas;
};

// mfplay's drawing of the sample stretched over a canvas of w x h pixels,
// laid over the screenshot.
Scored score_at(const Screen& s, const RgbImage& screen, int w, int h) {
  Scored out;
  out.canvas = std::to_string(w) + "x" + std::to_string(h);
  const std::string png = scratch_path(std::string(s.screen) + "-" + out.canvas + ".png");
  const auto r = run_program(built_program("cli/mfplay"),
                             {"--frame", "whole", "--size", out.canvas, "-o", png, sample_path(s.sample)});
  EXPECT_EQ(r.status, 0) << r.err;
  RgbImage drawing;
  std::string error;
  if (r.status == 0 && read_png(png, drawing, error)) out.fit = gemkit_test::fit_to_screen(screen, s.area, drawing);
  return out;
}

RgbImage blank(int w, int h) {
  RgbImage image;
  image.width = w;
  image.height = h;
  image.rgb.assign(static_cast<size_t>(w) * h * 3, 255);
  return image;
}
void ink(RgbImage& image, int x, int y) {
  for (int k = 0; k < 3; ++k) image.rgb[(static_cast<size_t>(y) * image.width + x) * 3 + k] = 0;
}

TEST(ScreenScores, TheFitFindsTheOffsetAndCountsAgreeingInk) {
  // A screenshot of a 40 x 30 box outline at (70, 50) among lone grid dots;
  // a drawing of the same box at (3, 8) and a 20-pixel line the screenshot
  // does not have.
  RgbImage screen = blank(200, 150), drawing = blank(60, 50);
  for (int y = 5; y < 150; y += 10)
    for (int x = 5; x < 200; x += 10) ink(screen, x, y);
  long box = 0;
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 30; ++y)
      if (x == 0 || y == 0 || x == 39 || y == 29) {
        ink(screen, 70 + x, 50 + y);
        ink(drawing, 3 + x, 8 + y);
        ++box;
      }
  for (int x = 10; x < 30; ++x) ink(drawing, x, 45);
  const gemkit_test::ScreenFit fit = gemkit_test::fit_to_screen(screen, {0, 0, 200, 150}, drawing);
  EXPECT_EQ(fit.x, 67);
  EXPECT_EQ(fit.y, 42);
  EXPECT_EQ(fit.dark, box + 20);
  EXPECT_EQ(fit.agree, box);
  // The grid's dots are not the screenshot's ink: all of it is covered.
  EXPECT_EQ(fit.screen_dark, box);
  EXPECT_EQ(fit.screen_covered, box);
}

TEST(ScreenScores, EverySharedScreenOfASample) {
  std::printf("%-28s %-9s %-9s %7s %7s %9s\n", "screen", "sample", "canvas", "score", "covered", "offset");
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(s.screen);
    RgbImage screen;
    std::string error;
    ASSERT_TRUE(read_png(screen_path(s.screen), screen, error)) << error;
    int w = 0, h = 0;
    ASSERT_TRUE(extents(sample_path(s.sample), w, h));
    // The scale the screenshot has, within 4 % of the nominal one, first
    // both ways together, then across and down apart (GEM's pixels need not
    // be square).
    int cw = static_cast<int>(std::lround(w * s.pixels_per_unit));
    int ch = static_cast<int>(std::lround(h * s.pixels_per_unit));
    Scored best = score_at(s, screen, cw, ch);
    auto consider = [&](int tw, int th) {
      Scored t = score_at(s, screen, tw, th);
      if (t.fit.agree > best.fit.agree) {
        best = t;
        cw = tw;
        ch = th;
      }
    };
    const int w0 = cw, h0 = ch;
    for (int step = -8; step <= 8; ++step)
      if (step) consider(static_cast<int>(std::lround(w0 * (1 + 0.005 * step))),
                         static_cast<int>(std::lround(h0 * (1 + 0.005 * step))));
    for (int pass = 0; pass < 2; ++pass) {
      const int w1 = cw, h1 = ch;
      for (int d = -6; d <= 6; ++d)
        if (d) {
          if (pass == 0) consider(w1, h1 + d);
          else consider(w1 + d, h1);
        }
    }
    std::printf("%-28s %-9s %-9s %7.3f %7.3f %4d,%4d\n", s.screen, s.sample, best.canvas.c_str(),
                best.fit.score(), best.fit.covered(), best.fit.x, best.fit.y);
    EXPECT_GE(best.fit.score(), s.floor);
  }
}

}  // namespace

// mfplay's drawing of every shared sample that GEM's screenshots show,
// scored against the screenshot (screen_score.h) at the best of the scales
// around the one the screenshot shows it at. The table of figures is
// printed; each screen has the score it reached as its floor, so that a
// change that draws less like GEM fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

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
    {"g_CHARTS_ORGCHRT1_actual", "ORGCHRT1", 0.0572, kWindow, 0.92},
    {"g_EDUCATE_FACES-1_actual", "FACES-1", 0.0572, kWindow, 0.91},
    {"g_MAPS_COMPASS_actual", "COMPASS", 0.0572, kWindow, 0.94},
    {"g_CHARTS_GANTT1_fullpage", "GANTT1", 0.0334, kWindow, 0.90},
    {"g_CHARTS_ORGCHRT1_fullpage", "ORGCHRT1", 0.0334, kWindow, 0.84},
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

// mfplay's drawing of `file` stretched over a canvas (WxH).
RgbImage drawn(const std::string& file, const std::string& canvas, const std::string& name) {
  const std::string png = scratch_path(name + "-" + canvas + ".png");
  const auto r = run_program(built_program("cli/mfplay"), {"--frame", "whole", "--size", canvas, "-o", png, file});
  EXPECT_EQ(r.status, 0) << r.err;
  RgbImage drawing;
  std::string error;
  if (r.status == 0) {
    EXPECT_TRUE(read_png(png, drawing, error)) << error;
  }
  return drawing;
}

// mfplay's drawing of the sample stretched over a canvas of w x h pixels,
// laid over the screenshot.
Scored score_at(const Screen& s, const RgbImage& screen, int w, int h) {
  Scored out;
  out.canvas = std::to_string(w) + "x" + std::to_string(h);
  const RgbImage drawing = drawn(sample_path(s.sample), out.canvas, s.screen);
  if (drawing.width) out.fit = gemkit_test::fit_to_screen(screen, s.area, drawing);
  return out;
}

// The drawing at the scale the screenshot has, within 4 % of the nominal
// one, first both ways together, then across and down apart (GEM's pixels
// need not be square).
Scored best_fit(const Screen& s, const RgbImage& screen) {
  int w = 0, h = 0;
  EXPECT_TRUE(extents(sample_path(s.sample), w, h));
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
  return best;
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
    const Scored best = best_fit(s, screen);
    std::printf("%-28s %-9s %-9s %7.3f %7.3f %4d,%4d\n", s.screen, s.sample, best.canvas.c_str(),
                best.fit.score(), best.fit.covered(), best.fit.x, best.fit.y);
    EXPECT_GE(best.fit.score(), s.floor);
  }
}

// The byte offsets of a metafile's text records (v_gtext, v_justified), as
// its records are laid out: opcode, point count, integer count,
// sub-opcode, then the points and the integers.
std::vector<size_t> text_records(const std::string& bytes) {
  auto word = [&](size_t at) {
    return static_cast<int>(static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8);
  };
  std::vector<size_t> out;
  if (bytes.size() < 4) return out;
  size_t at = 2 * static_cast<size_t>(word(2));
  while (at + 8 <= bytes.size()) {
    const int opcode = word(at), points = word(at + 2), ints = word(at + 4), sub = word(at + 6);
    if (opcode == 0xFFFF) break;
    if (opcode == 8 || (opcode == 11 && sub == 10)) out.push_back(at);
    at += 8 + 4 * static_cast<size_t>(points) + 2 * static_cast<size_t>(ints);
  }
  return out;
}

// The metafile with every text record but `keep` (or all, past the end)
// turned into a record of a kind no program draws.
std::string without_texts(std::string bytes, const std::vector<size_t>& texts, size_t keep) {
  for (size_t i = 0; i < texts.size(); ++i)
    if (i != keep) {
      bytes[texts[i]] = static_cast<char>(200);
      bytes[texts[i] + 1] = 0;
    }
  return bytes;
}

bool dark_at(const RgbImage& image, int x, int y) {
  if (x < 0 || y < 0 || x >= image.width || y >= image.height) return false;
  const uint32_t c = image.at(x, y);
  return (299 * int((c >> 16) & 255) + 587 * int((c >> 8) & 255) + 114 * int(c & 255)) / 1000 < 128;
}

// Where each text line of the two actual-size screenshots of text ends, on
// GEM's screen and in mfplay's drawing laid over it: mfplay's line is what
// the drawing with that text alone adds to the drawing without texts; GEM's
// the dark pixels of the screenshot in the same rows, from a little before
// to a little past ours, that the drawing without texts does not explain
// (the rules under the fields, the table's lines), lone grid dots left out.
TEST(ScreenScores, TextLinesEndWhereGemsDo) {
  const struct {
    Screen screen;
    double within;  // the share of lines ending within 2 pixels of GEM's, at least
  } cases[] = {
      {kScreens[0], 0.9},  // 29 of 31 lines (with DejaVu Sans Condensed 26)
      {kScreens[1], 1.0},  // all 14 (with DejaVu Sans Condensed 12)
  };
  for (const auto& c : cases) {
    const Screen& s = c.screen;
    SCOPED_TRACE(s.screen);
    RgbImage screen;
    std::string error;
    ASSERT_TRUE(read_png(screen_path(s.screen), screen, error)) << error;
    const Scored best = best_fit(s, screen);
    const std::string bytes = gemkit_test::read_file(sample_path(s.sample));
    const std::vector<size_t> texts = text_records(bytes);
    ASSERT_FALSE(texts.empty());
    const std::string bare = gemkit_test::write_file(scratch_path(std::string(s.sample) + "-bare.gem"),
                                                     without_texts(bytes, texts, texts.size()));
    const RgbImage plain = drawn(bare, best.canvas, std::string(s.sample) + "-bare");
    int lines = 0, near = 0;
    std::printf("%s (%s at %d,%d): line ends, mfplay against GEM\n", s.screen, best.canvas.c_str(), best.fit.x,
                best.fit.y);
    for (size_t i = 0; i < texts.size(); ++i) {
      const std::string one = gemkit_test::write_file(
          scratch_path(std::string(s.sample) + "-text" + std::to_string(i) + ".gem"), without_texts(bytes, texts, i));
      const RgbImage alone = drawn(one, best.canvas, std::string(s.sample) + "-text" + std::to_string(i));
      int x0 = 1 << 30, x1 = -1, y0 = 1 << 30, y1 = -1;
      for (int y = 0; y < alone.height; ++y)
        for (int x = 0; x < alone.width; ++x)
          if (dark_at(alone, x, y) && !dark_at(plain, x, y)) {
            x0 = std::min(x0, x);
            x1 = std::max(x1, x);
            y0 = std::min(y0, y);
            y1 = std::max(y1, y);
          }
      if (x1 < 0) continue;
      // On the screenshot, and wholly inside the window.
      const int sx0 = x0 + best.fit.x, sx1 = x1 + best.fit.x, sy0 = y0 + best.fit.y, sy1 = y1 + best.fit.y;
      if (sx0 - 8 < s.area.x || sx1 + 8 >= s.area.x + s.area.width || sy0 < s.area.y ||
          sy1 >= s.area.y + s.area.height)
        continue;
      int gem_end = -1;
      for (int sy = sy0; sy <= sy1; ++sy)
        for (int sx = sx0 - 8; sx <= sx1 + 8; ++sx) {
          if (!dark_at(screen, sx, sy) || dark_at(plain, sx - best.fit.x, sy - best.fit.y)) continue;
          bool alone_dot = true;
          for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
              if ((dx || dy) && dark_at(screen, sx + dx, sy + dy)) alone_dot = false;
          if (!alone_dot) gem_end = std::max(gem_end, sx);
        }
      if (gem_end < 0) continue;
      ++lines;
      near += std::abs(sx1 - gem_end) <= 2;
      std::printf("  text %2zu at y %3d: ends at x %3d, GEM's at %3d (%+d)\n", i, sy1, sx1, gem_end, sx1 - gem_end);
    }
    std::printf("  %d of %d lines end within 2 pixels of GEM's\n", near, lines);
    ASSERT_GT(lines, 0);
    EXPECT_GE(static_cast<double>(near) / lines, c.within);
  }
}

}  // namespace

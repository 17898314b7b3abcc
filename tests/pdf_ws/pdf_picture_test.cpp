// Every shared sample as PDF, drawn by poppler's pdftoppm at the PNG's
// size, against mfplay's PNG by the measure of picture_compare.h (black
// and white, a one-pixel band along every edge forgiven, the boxes of text
// counted apart, here the word boxes pdftotext finds). The figures of every
// sample are printed.
//
// Thresholds. Outside text, the pixels that differ may be at most 2 % of
// the PNG's ink there (a stricter measure than the SVG check's share of
// all pixels: a missing shape of a few hundred pixels in a sparse picture
// fails). Both come from the same geometry; what differs most is in
// DUCK.GEM, whose bit image is scaled with other rows and columns picked
// (1.4 %); 0.9 % or less for the others. Curves run midway between the
// corners and chords of the raster VDI's polygons of them (true ellipses
// of the radii asked lay up to r (1 - cos(pi / n)) outside the chords,
// 2.8 % of the ink of COMPASS.GEM's small rings). Inside the boxes of
// text at most 15 % of the pixels, as for the SVG: the letters are the
// installed faces drawn by another rasteriser.
#include <dirent.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/pdf_ws/pdf_read.h"
#include "tests/support/test_files.h"
#include "tests/svg_ws/picture_compare.h"
#include "tests/svg_ws/wide_line_cases.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

constexpr double kInkThreshold = 0.02, kTextThreshold = 0.15;

std::vector<std::string> samples() {
  std::vector<std::string> names;
  const std::string folder = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles";
  if (DIR* dir = opendir(folder.c_str())) {
    while (dirent* e = readdir(dir)) {
      const std::string name = e->d_name;
      if (name.size() > 4 && name.substr(name.size() - 4) == ".GEM") names.push_back(name);
    }
    closedir(dir);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The PNG's ink outside the text boxes.
long ink_outside(const gemkit_test::BwPicture& p, const std::vector<gemkit_test::Box>& boxes) {
  long n = 0;
  for (int y = 0; y < p.height; ++y)
    for (int x = 0; x < p.width; ++x) {
      if (!p.at(x, y)) continue;
      bool in_text = false;
      for (const auto& b : boxes) in_text = in_text || (x + 0.5 >= b.x0 && x + 0.5 <= b.x1 && y + 0.5 >= b.y0 && y + 0.5 <= b.y1);
      n += !in_text;
    }
  return n;
}

// The PNG of mfplay's PNG and of its PDF drawn by pdftoppm at the PNG's
// size, both in black and white.
void read_both(const std::string& png, const std::string& pdf, gemkit_test::BwPicture& reference,
               gemkit_test::BwPicture& other) {
  std::string error;
  const std::string rendered = pdf + ".png";
  ASSERT_TRUE(gemkit_test::render_pdf(pdf, 640, 480, rendered, error)) << error;
  ASSERT_TRUE(gemkit_test::read_png_bw(png, reference, error)) << error;
  ASSERT_TRUE(gemkit_test::read_png_bw(rendered, other, error)) << error;
  ASSERT_EQ(other.width, reference.width);
  ASSERT_EQ(other.height, reference.height);
}

TEST(PdfPictures, EverySampleDrawsWhatMfplaysPngShows) {
  std::printf("the pixels that differ in black and white, a one-pixel band along edges forgiven:\n");
  int compared = 0;
  for (const std::string& name : samples()) {
    SCOPED_TRACE(name);
    const std::string input = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/" + name;
    const std::string png = scratch_path(name + ".png"), pdf = scratch_path(name + ".pdf");
    const auto a = run_program(built_program("cli/mfplay"), {"-o", png, input});
    const auto b = run_program(built_program("cli/mfplay"), {"-o", pdf, input});
    // A file the player refuses is refused the same way for both.
    EXPECT_EQ(a.status, b.status) << a.err << b.err;
    if (a.status != 0) continue;
    ++compared;
    gemkit_test::BwPicture reference, other;
    read_both(png, pdf, reference, other);
    if (HasFatalFailure()) return;
    std::string error;
    std::vector<gemkit_test::Box> boxes;
    ASSERT_TRUE(gemkit_test::pdf_word_boxes(pdf, 640, 480, boxes, error)) << error;
    const gemkit_test::Difference d = gemkit_test::compare_bw(reference, other, boxes);
    const long ink = ink_outside(reference, boxes);
    const double of_ink = ink ? double(d.graphics_different) / ink : 0;
    std::printf("%-12s graphics %6.3f %% of ink (%5ld of %6ld px)   text %7.3f %% (%5ld of %6ld px)\n", name.c_str(),
                100 * of_ink, d.graphics_different, ink, 100 * d.text_share(), d.text_different, d.text_pixels);
    EXPECT_LE(of_ink, kInkThreshold);
    EXPECT_LE(d.text_share(), kTextThreshold);
  }
  EXPECT_GT(compared, 0) << "no samples in " << GEMKIT_SAMPLES_DIR;
}

// Each line of wide_line_cases.h stroked with the screen's pen, as the
// SVG's: within the forgiven pixel of the screen's, and a line along the
// pixel grid with the screen's ink. A stroke of width w with miter joins
// drew the width-5 vertical line 29 % of the screen's ink short, the
// width-7 box 11 %, and put spikes past the screen's discs at the sharp
// corners of the zigzag.
TEST(PdfPictures, WideLinesTakeTheScreensPen) {
  int index = 0;
  for (const gemkit_test::WideLineCase& c : gemkit_test::kWideLineCases) {
    SCOPED_TRACE(c.what);
    const std::string name = "wide" + std::to_string(++index);
    const std::string metafile = gemkit_test::wide_line_metafile(c, name);
    const std::string png = scratch_path(name + ".png"), pdf = scratch_path(name + ".pdf");
    ASSERT_EQ(run_program(built_program("cli/mfplay"), {"-o", png, metafile}).status, 0);
    ASSERT_EQ(run_program(built_program("cli/mfplay"), {"-o", pdf, metafile}).status, 0);
    gemkit_test::BwPicture reference, other;
    read_both(png, pdf, reference, other);
    if (HasFatalFailure()) return;
    gemkit_test::expect_screens_pen(c, reference, other, "PDF");
  }
}

}  // namespace

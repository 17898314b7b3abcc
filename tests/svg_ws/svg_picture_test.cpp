// Every shared sample as SVG: valid XML of SVG 1.1's elements, and, drawn
// by rsvg-convert and by headless Chromium at the PNG's size, the same
// picture as mfplay's PNG by the measure of picture_compare.h. The figures
// of every sample are printed.
//
// Thresholds. Outside text at most 0.3 % of the pixels may differ. Both
// pictures come from the same geometry; what differs is where a curve falls
// more than the forgiven pixel from the other picture's: the raster VDI
// draws circles and arcs as polygons of GEM's segment counts (a quarter of
// the radius, at least 8), whose chords lie up to r (1 - cos(pi / n)) inside
// the true curve the SVG draws: 2.6 pixels for the 34-pixel wheels of
// BUS.GEM, the worst sample (0.16 % in rsvg, 0.14 % in Chromium). 0.3 %
// keeps a margin over that and fails at a missing or extra filled shape of
// 31 x 31 pixels, or a missing wide line across the canvas. Inside the
// boxes of text at most 15 %: the letters are the installed face drawn by
// another rasteriser (smoothed and hinted otherwise; librsvg ignores
// textLength), so their strokes differ by a pixel here and there (10 % at
// worst, FRANCEMP.GEM's skewed bold capitals); a string in the wrong place,
// size or face covers well over half its box differently and fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/support/test_files.h"
#include "tests/svg_ws/picture_compare.h"
#include "tests/svg_ws/svg_xml.h"
#include "tests/svg_ws/wide_line_cases.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

constexpr double kGraphicsThreshold = 0.003, kTextThreshold = 0.15;

// Of the picture's ink, at most 2 % may differ, letters included: every
// character of a text is a <tspan> at the x the raster layout gives it, so
// each renderer sets a line where the PNG has it (before, rsvg set
// ORGCHRT1's justified lines 4.3 % of its ink away), and skewed text is
// sheared as the screen shears it (FFT's skewed lines in an italic face
// were 16 %, 0.24 % now). Curves run midway between the corners and the
// chords of the screen's polygons (true ellipses of the radii asked were
// 2.7 % and 2.5 % of the thin ink of COMPASS and FACES-1 away; 1.0 % and
// 0.6 % now).
constexpr double kInkCeiling = 0.02;

// Every shared sample metafile, by the name without its extension.
std::vector<std::string> sample_names() {
  std::vector<std::string> names;
  for (const std::string& path : gemkit_test::sample_metafiles())
    names.push_back(std::filesystem::path(path).stem().string());
  return names;
}
const std::vector<std::string> kSamples = sample_names();

// The sample's file, whatever its extension's case.
std::string sample_path(const std::string& name) {
  for (const std::string& path : gemkit_test::sample_metafiles())
    if (std::filesystem::path(path).stem().string() == name) return path;
  return std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/" + name + ".GEM";
}

// A program on the PATH, or "" when there is none.
std::string on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string all = path ? path : "/usr/bin:/bin";
  size_t at = 0;
  while (at <= all.size()) {
    const size_t end = all.find(':', at);
    const std::string candidate = all.substr(at, end == std::string::npos ? std::string::npos : end - at) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return "";
}

// mfplay's PNG and SVG of a metafile, in the scratch folder under `name`.
void play_file(const std::string& metafile, const std::string& name, std::string& png, std::string& svg) {
  png = scratch_path(name + ".png");
  svg = scratch_path(name + ".svg");
  const auto a = run_program(built_program("cli/mfplay"), {"-o", png, metafile});
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = run_program(built_program("cli/mfplay"), {"-o", svg, metafile});
  ASSERT_EQ(b.status, 0) << b.err;
}

// mfplay's PNG and SVG of a sample.
void play(const std::string& name, std::string& png, std::string& svg) { play_file(sample_path(name), name, png, svg); }

// rsvg-convert's drawing of an SVG at the PNG's size.
void rsvg_draw(const std::string& svg, const std::string& rendered) {
  const std::string rsvg = on_path("rsvg-convert");
  ASSERT_FALSE(rsvg.empty()) << "rsvg-convert is missing (librsvg2-bin, installed by scripts/setup)";
  const auto r = run_program(rsvg, {"-w", "640", "-h", "480", "-b", "white", "-o", rendered, svg});
  ASSERT_EQ(r.status, 0) << r.err;
}

gemkit_test::Difference difference(const std::string& png, const std::string& svg, const std::string& rendered) {
  gemkit_test::BwPicture reference, other;
  std::string error;
  EXPECT_TRUE(gemkit_test::read_png_bw(png, reference, error)) << error;
  EXPECT_TRUE(gemkit_test::read_png_bw(rendered, other, error)) << error;
  std::vector<gemkit_test::Box> boxes;
  EXPECT_TRUE(gemkit_test::svg_text_boxes(svg, boxes, error)) << error;
  if (other.width != reference.width || other.height != reference.height) {
    ADD_FAILURE() << rendered << " is " << other.width << "x" << other.height << ", not the PNG's size";
    return {};
  }
  return gemkit_test::compare_bw(reference, other, boxes);
}

void expect_alike(const std::string& name, const std::string& renderer, const std::string& png,
                  const std::string& svg, const std::string& rendered) {
  const gemkit_test::Difference d = difference(png, svg, rendered);
  std::printf("%-9s %-13s graphics %7.4f %% (%5ld of %6ld px)   text %7.3f %% (%5ld of %6ld px)   ink %6.3f %%\n",
              name.c_str(), renderer.c_str(), 100 * d.graphics_share(), d.graphics_different, d.graphics_pixels,
              100 * d.text_share(), d.text_different, d.text_pixels, 100 * d.ink_share());
  EXPECT_LE(d.graphics_share(), kGraphicsThreshold) << name << " in " << renderer;
  EXPECT_LE(d.text_share(), kTextThreshold) << name << " in " << renderer;
  EXPECT_LE(d.ink_share(), kInkCeiling) << name << " in " << renderer;
}

TEST(SvgPictures, EverySampleIsValidSvgOfSvg11Elements) {
  static const std::set<std::string> kSvg11 = {"svg",  "g",     "defs", "pattern", "clipPath", "path",
                                               "rect", "circle", "ellipse", "text", "tspan", "image"};
  for (const std::string& name : kSamples) {
    SCOPED_TRACE(name);
    std::string png, svg;
    play(name, png, svg);
    const gemkit_test::SvgFile file = gemkit_test::read_svg(svg);
    ASSERT_TRUE(file.well_formed) << file.error;
    ASSERT_FALSE(file.elements.empty());
    EXPECT_EQ(file.elements[0].name, "svg");
    EXPECT_EQ(file.elements[0].get("version"), "1.1");
    EXPECT_EQ(file.elements[0].get("viewBox"), "-0.5 -0.5 640 480");
    for (const auto& e : file.elements) EXPECT_TRUE(kSvg11.count(e.name)) << e.name;
  }
}

TEST(SvgPictures, RsvgDrawsWhatMfplayDraws) {
  std::printf("the share of pixels that differ in black and white, a one-pixel band along edges forgiven:\n");
  for (const std::string& name : kSamples) {
    SCOPED_TRACE(name);
    std::string png, svg;
    play(name, png, svg);
    const std::string rendered = scratch_path(std::string(name) + ".rsvg.png");
    rsvg_draw(svg, rendered);
    expect_alike(name, "rsvg-convert", png, svg, rendered);
  }
}

// Each curve alone on a canvas of 640 x 480 units, drawn at one unit a
// pixel: the SVG's curve keeps within the forgiven pixel of the screen's
// polygon. True ellipses of the radii asked lay up to r (1 - cos h) outside
// the polygon's chords (h half a chord's turn): 2.7 pixels for the octagon
// of a 35-pixel circle, whose outline then differed in more pixels than it
// has; 14 % for radius 20 and 7 % for the filled 35-pixel disc.
TEST(SvgPictures, CurvesKeepToTheScreensPolygons) {
  struct Case {
    const char* what;
    const char* records;
  };
  const Case cases[] = {
      {"circle outline, radius 20", "vsf_interior ints 0\nv_circle pts 320 240 0 0 20 0"},
      {"circle outline, radius 35", "vsf_interior ints 0\nv_circle pts 320 240 0 0 35 0"},
      {"circle outline, radius 80", "vsf_interior ints 0\nv_circle pts 320 240 0 0 80 0"},
      {"disc, radius 35", "vsf_interior ints 1\nv_circle pts 320 240 0 0 35 0"},
      {"filled ellipse, 45 x 25", "vsf_interior ints 1\nv_ellipse pts 320 240 45 25"},
      {"elliptical pie", "vsf_interior ints 1\nv_ellpie pts 320 240 60 40 ints 300 1500"},
      {"elliptical arc", "v_ellarc pts 320 240 60 30 ints 0 2700"},
  };
  int index = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = "curve" + std::to_string(++index);
    const std::string metafile = gemkit_test::write_file(
        scratch_path(name + ".GEM"),
        build_metafile("header min_x=0 min_y=0 max_x=639 max_y=479\nvsl_type ints 1\n" + std::string(c.records) +
                       "\nend\n"));
    std::string png, svg;
    play_file(metafile, name, png, svg);
    const std::string rendered = scratch_path(name + ".rsvg.png");
    rsvg_draw(svg, rendered);
    const gemkit_test::Difference d = difference(png, svg, rendered);
    EXPECT_GT(d.ink, 100);
    EXPECT_LE(d.ink_share(), 0.01) << d.graphics_different << " of " << d.ink << " pixels";
  }
}

// Each line of wide_line_cases.h stroked with the screen's pen: within the
// forgiven pixel of the screen's, and a line along the pixel grid with the
// screen's ink. A stroke of width w with miter joins drew a width-5
// vertical line 5 pixels wide where the screen has 7 (29 % of its ink
// less), the width-9 rounded box 8 % less, and a width-7 ring of radius 36
// 6.6 % of its ink beyond the forgiven pixel.
TEST(SvgPictures, WideLinesTakeTheScreensPen) {
  int index = 0;
  for (const gemkit_test::WideLineCase& c : gemkit_test::kWideLineCases) {
    SCOPED_TRACE(c.what);
    const std::string name = "wide" + std::to_string(++index);
    std::string png, svg;
    play_file(gemkit_test::wide_line_metafile(c, name), name, png, svg);
    const std::string rendered = scratch_path(name + ".rsvg.png");
    rsvg_draw(svg, rendered);
    gemkit_test::BwPicture screen, drawn;
    std::string error;
    ASSERT_TRUE(gemkit_test::read_png_bw(png, screen, error)) << error;
    ASSERT_TRUE(gemkit_test::read_png_bw(rendered, drawn, error)) << error;
    gemkit_test::expect_screens_pen(c, screen, drawn, "SVG");
  }
}

TEST(SvgPictures, ChromiumShowsWhatRsvgShows) {
  const std::string chromium = on_path("chromium");
  ASSERT_FALSE(chromium.empty()) << "chromium is missing (installed by scripts/setup)";
  const std::string timeout = on_path("timeout");
  ASSERT_FALSE(timeout.empty());
  for (const std::string& name : kSamples) {
    SCOPED_TRACE(name);
    std::string png, svg;
    play(name, png, svg);
    // The SVG as an image of the PNG's size on a page of its own.
    const std::string page = gemkit_test::write_file(
        scratch_path(std::string(name) + ".html"),
        "<!DOCTYPE html><html><head><style>html,body{margin:0;padding:0;background:#fff;overflow:hidden}"
        "img{display:block}</style></head><body><img src=\"" + std::string(name) +
            ".svg\" width=\"640\" height=\"480\"></body></html>");
    const std::string shot = scratch_path(std::string(name) + ".chromium.png");
    const std::string profile = scratch_path(std::string(name) + ".profile");
    std::vector<std::string> args = {"120", chromium, "--headless", "--disable-gpu", "--no-first-run",
                                     "--disable-background-networking", "--disable-component-update",
                                     "--disable-sync", "--user-data-dir=" + profile, "--hide-scrollbars",
                                     "--force-device-scale-factor=1", "--window-size=640,480",
                                     "--screenshot=" + shot};
    if (geteuid() == 0) args.push_back("--no-sandbox");
    args.push_back("file://" + page);
    const auto r = run_program(timeout, args);
    ASSERT_EQ(r.status, 0) << r.err;
    expect_alike(name, "chromium", png, svg, shot);
  }
}

}  // namespace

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

#include "tests/support/test_files.h"
#include "tests/svg_ws/picture_compare.h"
#include "tests/svg_ws/svg_xml.h"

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
// were 16 %, 0.24 % now). Two samples stay above, by their curves: the
// raster's GEM polygons against the SVG's true curves (the graphics figure
// above), 2.7 % and 2.5 % of the thin ink of COMPASS and FACES-1. Their own
// ceilings keep them where they are.
double ink_ceiling(const std::string& name) {
  if (name == "COMPASS" || name == "FACES-1") return 0.03;
  return 0.02;
}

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

// mfplay's PNG and SVG of a sample, in the scratch folder.
void play(const std::string& name, std::string& png, std::string& svg) {
  png = scratch_path(name + ".png");
  svg = scratch_path(name + ".svg");
  const auto a = run_program(built_program("cli/mfplay"), {"-o", png, sample_path(name)});
  ASSERT_EQ(a.status, 0) << a.err;
  const auto b = run_program(built_program("cli/mfplay"), {"-o", svg, sample_path(name)});
  ASSERT_EQ(b.status, 0) << b.err;
}

void expect_alike(const std::string& name, const std::string& renderer, const std::string& png,
                  const std::string& svg, const std::string& rendered) {
  gemkit_test::BwPicture reference, other;
  std::string error;
  ASSERT_TRUE(gemkit_test::read_png_bw(png, reference, error)) << error;
  ASSERT_TRUE(gemkit_test::read_png_bw(rendered, other, error)) << error;
  ASSERT_EQ(other.width, reference.width);
  ASSERT_EQ(other.height, reference.height);
  std::vector<gemkit_test::Box> boxes;
  ASSERT_TRUE(gemkit_test::svg_text_boxes(svg, boxes, error)) << error;
  const gemkit_test::Difference d = gemkit_test::compare_bw(reference, other, boxes);
  std::printf("%-9s %-13s graphics %7.4f %% (%5ld of %6ld px)   text %7.3f %% (%5ld of %6ld px)   ink %6.3f %%\n",
              name.c_str(), renderer.c_str(), 100 * d.graphics_share(), d.graphics_different, d.graphics_pixels,
              100 * d.text_share(), d.text_different, d.text_pixels, 100 * d.ink_share());
  EXPECT_LE(d.graphics_share(), kGraphicsThreshold) << name << " in " << renderer;
  EXPECT_LE(d.text_share(), kTextThreshold) << name << " in " << renderer;
  EXPECT_LE(d.ink_share(), ink_ceiling(name)) << name << " in " << renderer;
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
  const std::string rsvg = on_path("rsvg-convert");
  ASSERT_FALSE(rsvg.empty()) << "rsvg-convert is missing (librsvg2-bin, installed by scripts/setup)";
  std::printf("the share of pixels that differ in black and white, a one-pixel band along edges forgiven:\n");
  for (const std::string& name : kSamples) {
    SCOPED_TRACE(name);
    std::string png, svg;
    play(name, png, svg);
    const std::string rendered = scratch_path(std::string(name) + ".rsvg.png");
    const auto r = run_program(rsvg, {"-w", "640", "-h", "480", "-b", "white", "-o", rendered, svg});
    ASSERT_EQ(r.status, 0) << r.err;
    expect_alike(name, "rsvg-convert", png, svg, rendered);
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

// The mfplay program: its command line, bad input, and every shared sample
// played to a PNG.
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "format/metafile/description.h"
#include "tests/support/png_reader.h"
#include "tests/support/test_files.h"
#include "tests/vdi_text/img_files.h"

namespace {

using gemkit_test::built_program;
using gemkit_test::run_program;
using gemkit_test::scratch_path;

// Counts the pixels of a PNG that are not white; -1 when it cannot be read.
long non_white_pixels(const std::string& path, int& width, int& height) {
  RgbImage image;
  std::string error;
  if (!read_png(path, image, error)) return -1;
  width = image.width;
  height = image.height;
  long count = 0;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) count += image.at(x, y) != 0xFFFFFF;
  return count;
}

// The smallest box holding every pixel of a PNG that is not white, as
// {x0, y0, x1, y1}; empty when it cannot be read or is all white.
std::vector<int> ink_box(const std::string& path) {
  RgbImage image;
  std::string error;
  if (!read_png(path, image, error)) return {};
  const int w = image.width, h = image.height;
  std::vector<int> box = {w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (image.at(x, y) == 0xFFFFFF) continue;
      box = {std::min(box[0], x), std::min(box[1], y), std::max(box[2], x), std::max(box[3], y)};
    }
  if (box[2] < 0) return {};
  return box;
}

const std::string kSamples = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles/";

TEST(MfplayProgram, EverySamplePlaysToAPicture) {
  const std::vector<std::vector<std::string>> modes = {
      {}, {"--like-generated"}, {"--like-generated", "--sizes", "recorded"}};
  const std::vector<std::string> samples = gemkit_test::sample_metafiles();
  ASSERT_FALSE(samples.empty());
  for (const std::string& sample : samples) {
    const std::string name = std::filesystem::path(sample).stem().string();
    for (size_t m = 0; m < modes.size(); ++m) {
      SCOPED_TRACE(sample + " mode " + std::to_string(m));
      const std::string png = scratch_path(name + "-" + std::to_string(m) + ".png");
      std::vector<std::string> args = modes[m];
      args.insert(args.end(), {"-o", png, sample});
      auto r = run_program(built_program("cli/mfplay"), args);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(r.err, "");
      int w = 0, h = 0;
      long ink = non_white_pixels(png, w, h);
      EXPECT_EQ(w, 640);
      EXPECT_EQ(h, 480);
      if (m == 2 && name == "DUCK") {
        // Its one record, the bit image, is the first: the procedure with
        // its sizes as recorded never draws it.
        EXPECT_EQ(ink, 0);
        continue;
      }
      // A real picture covers a fair part of the canvas, never all of it.
      EXPECT_GT(ink, 640 * 480 / 100);
      EXPECT_LT(ink, 640 * 480);
    }
  }
}

TEST(MfplayProgram, BitImageKeepsItsProportionsAtEveryCanvasSize) {
  // DUCK.IMG is 464 x 240 pixels of 165 x 200 micrometres, drawn with the
  // aspect flag and integer scaling across: whole multiples of 464 across
  // and the image's own shape (width / height 464 * 165 / (240 * 200), 1.595)
  // at every size, however the canvas scales the picture.
  const struct {
    const char* size;
    int w, h;
  } cases[] = {
      {"640x480", 464, 291}, {"800x600", 464, 291},   {"1000x700", 464, 291},
      {"1280x960", 928, 582}, {"1920x1440", 1392, 873}, {"400x300", 232, 145},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    const std::string png = scratch_path(std::string("duck-") + c.size + ".png");
    auto r = run_program(built_program("cli/mfplay"), {"--size", c.size, "-o", png, kSamples + "DUCK.GEM"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<int> box = ink_box(png);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_EQ(box[2] - box[0] + 1, c.w);
    EXPECT_EQ(box[3] - box[1] + 1, c.h);
  }
}

// A picture of one bit image, TINY.IMG named with a DOS folder, in a
// folder of its own; the image is put where each case wants it.
struct ImageCase {
  const char* what;
  std::vector<std::string> image_folders;  // where TINY.IMG is put (relative to the case's folder)
  std::vector<std::string> options;        // --images ..., relative likewise
  bool drawn;
};

TEST(MfplayProgram, BitImagesAreLookedForBesideThePictureThenHereThenInTheImagesFolders) {
  const std::vector<uint8_t> tiny_bytes = img_mono_16x3();
  const std::string tiny(tiny_bytes.begin(), tiny_bytes.end());
  const ImageCase cases[] = {
      {"beside the picture", {"pics"}, {}, true},
      {"in the current folder", {"."}, {}, true},
      {"in an --images folder", {"art"}, {"--images", "art"}, true},
      {"in the second --images folder", {"art2"}, {"--images", "art", "--images", "art2"}, true},
      {"nowhere", {}, {"--images", "art"}, false},
      {"damaged", {}, {}, false},
  };
  for (const ImageCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string top = scratch_path(std::string("bit-image-") + c.what);
    std::filesystem::remove_all(top);
    std::filesystem::create_directories(top + "/pics");
    gemkit_test::write_file(top + "/pics/PIC.GEM",
                            build_metafile("header max_x=99 max_y=99\n"
                                           "v_bit_image pts 0 0 99 99 ints 0 0 0 0 0 text \"C:\\\\ART\\\\TINY.IMG\"\nend\n"));
    for (const std::string& f : c.image_folders) {
      std::filesystem::create_directories(top + "/" + f);
      gemkit_test::write_file(top + "/" + f + "/tiny.img", tiny);
    }
    if (std::string(c.what) == "damaged") gemkit_test::write_file(top + "/pics/TINY.IMG", tiny.substr(0, 20));
    for (const char* format : {"png", "svg"}) {
      std::vector<std::string> args = c.options;
      args.insert(args.end(), {"-o", std::string("out.") + format, "pics/PIC.GEM"});
      const auto r = run_program(built_program("cli/mfplay"), args, "", top);
      ASSERT_EQ(r.status, 0) << format << ": " << r.err;
      if (c.drawn) {
        EXPECT_EQ(r.err, "") << format;
        continue;
      }
      // Said once, naming the file looked for and every folder in order.
      const std::string said = std::string(c.what) == "damaged"
                                   ? "mfplay: pics/PIC.GEM: bit image C:\\ART\\TINY.IMG: pics/TINY.IMG is no GEM IMG file"
                                   : "mfplay: pics/PIC.GEM: bit image C:\\ART\\TINY.IMG not found (looked for TINY.IMG "
                                     "in pics, the current folder, art)\n";
      EXPECT_EQ(r.err.substr(0, said.size()), said) << format << ": " << r.err;
      EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
      if (std::string(format) == "svg") {
        EXPECT_NE(gemkit_test::read_file(top + "/out.svg").find("<desc>bit image TINY.IMG not drawn"),
                  std::string::npos);
      }
    }
  }
}

// The lines of ink of a PNG from the top: for each band of rows with ink,
// divided by rows without, its rows and columns {x0, y0, x1, y1} and the
// width of the first run of ink on its middle row (a letter's stroke).
struct InkLine {
  int x0, y0, x1, y1, stroke;
};
std::vector<InkLine> ink_lines(const std::string& path) {
  RgbImage image;
  std::string error;
  if (!read_png(path, image, error)) return {};
  const int w = image.width, h = image.height;
  // Dark where the channels' mean is below the middle grey.
  auto ink = [&](int x, int y) {
    const uint32_t p = image.at(x, y);
    return ((p >> 16) + ((p >> 8) & 0xFF) + (p & 0xFF)) < 3 * 128;
  };
  std::vector<InkLine> lines;
  for (int y = 0; y < h; ++y) {
    InkLine l = {w, y, -1, y, 0};
    for (; y < h; ++y) {
      int row_x0 = w, row_x1 = -1;
      for (int x = 0; x < w; ++x)
        if (ink(x, y)) row_x0 = std::min(row_x0, x), row_x1 = std::max(row_x1, x);
      if (row_x1 < 0) break;
      l = {std::min(l.x0, row_x0), l.y0, std::max(l.x1, row_x1), y, 0};
    }
    if (l.x1 < 0) continue;
    const int mid = (l.y0 + l.y1) / 2;
    for (int x = l.x0; x <= l.x1 && (ink(x, mid) || l.stroke == 0); ++x) l.stroke += ink(x, mid);
    lines.push_back(l);
  }
  return lines;
}

// A 10 by 7.5 inch page of 1600 units to the inch with a 36-point "G" and
// 14- and 10-point capitals, drawn at 0.0572 pixels a unit (91.5 pixels to
// the inch), as the drawing program shows GANTT1 and ORGCHRT1 at actual
// size, and at 0.0338, as it shows their whole page. GEM shows the sizes as
// the page keeps them (36 points as 36, 14 as 12, 10 as 8) in proportion to
// the view: at actual size 10-point capitals 7 pixels high and 14-point
// ones 11 (g_CHARTS_*_actual), the 36-point G 34 high with strokes of 4
// (Liberation Sans, whose capitals are a little lower, draws it 31 to 33
// high); on the whole page 10-point capitals 4 high. Stepping 36 down to 28
// drew the G 25 high with strokes of 3. Both playbacks draw the same.
TEST(MfplayProgram, OutlineTextShowsTheSizesItsPageKeepsInProportionToTheView) {
  const std::string gem = gemkit_test::write_file(
      scratch_path("page-sizes.gem"),
      build_metafile("header ndc=2 min_x=-7849 min_y=-5849 max_x=7649 max_y=5849 page_w=2540 "
                     "page_h=1905 ll_x=-8000 ll_y=6000 ur_x=8000 ur_y=-6000\n"
                     "vst_font ints 2\n"
                     "vst_point ints 36\nv_gtext pts -6000 -3000 text \"G\"\n"
                     "vst_point ints 14\nv_gtext pts -6000 0 text \"E\"\n"
                     "vst_point ints 10\nv_gtext pts -6000 3000 text \"E\"\n"
                     "end\n"));
  int g_actual = 0;
  for (const char* canvas : {"888x670", "524x396"}) {
    SCOPED_TRACE(canvas);
    const bool actual = std::string(canvas) == "888x670";
    const std::string png = scratch_path(std::string("page-sizes-") + canvas + ".png");
    const std::string generated = scratch_path(std::string("page-sizes-generated-") + canvas + ".png");
    auto r = run_program(built_program("cli/mfplay"), {"--size", canvas, "-o", png, gem});
    ASSERT_EQ(r.status, 0) << r.err;
    r = run_program(built_program("cli/mfplay"), {"--like-generated", "--size", canvas, "-o", generated, gem});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(gemkit_test::read_file(png), gemkit_test::read_file(generated));
    const std::vector<InkLine> lines = ink_lines(png);
    ASSERT_EQ(lines.size(), 3u);
    const int g = lines[0].y1 - lines[0].y0 + 1;
    if (actual) {
      g_actual = g;
      EXPECT_GE(g, 31);
      EXPECT_LE(g, 34);
      EXPECT_GE(lines[0].stroke, 4);
      EXPECT_EQ(lines[1].y1 - lines[1].y0 + 1, 11);
      EXPECT_EQ(lines[2].y1 - lines[2].y0 + 1, 7);
    } else {
      EXPECT_NEAR(g, g_actual * 338 / 572, 1);
      EXPECT_EQ(lines[2].y1 - lines[2].y0 + 1, 4);
    }
  }
}

TEST(MfplayProgram, SizeSetsTheCanvas) {
  const std::string png = scratch_path("size.png");
  auto r = run_program(built_program("cli/mfplay"),
                       {"--size", "320x200", "-o", png, kSamples + "BUS.GEM"});
  ASSERT_EQ(r.status, 0) << r.err;
  int w = 0, h = 0;
  EXPECT_GT(non_white_pixels(png, w, h), 0);
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 200);
}

TEST(MfplayProgram, BadInputFailsCleanlyWithoutAPicture) {
  const std::string garbage = gemkit_test::write_file(scratch_path("GARBAGE.GEM"),
                                                      std::string_view("\xff\xff\x02\x00", 4));
  const struct {
    std::string file, message;
  } cases[] = {
      {kSamples + "SIZES.GEM", "not a GEM metafile"},
      {garbage, "too short"},
      {scratch_path("MISSING.GEM"), "No such file"},
  };
  for (const auto& c : cases) {
    const std::string png = scratch_path("bad.png");
    std::remove(png.c_str());
    auto r = run_program(built_program("cli/mfplay"), {"-o", png, c.file});
    EXPECT_EQ(r.status, 1) << c.file;
    EXPECT_NE(r.err.find(c.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    std::FILE* f = std::fopen(png.c_str(), "rb");
    EXPECT_EQ(f, nullptr) << "a picture was written for " << c.file;
    if (f) std::fclose(f);
  }
}

// A picture larger than any limit of a whole-file read: 70 MB of records
// that draw nothing (an opcode no kind has, 32767 integer words each)
// between a bar at the top left and one at the bottom right, which both
// playbacks draw: the records are read as they are played, to the end.
TEST(MfplayProgram, PictureLargerThan64MegabytesPlaysToTheEnd) {
  const std::string gem = scratch_path("LARGE.GEM");
  {
    std::vector<uint8_t> head = build_metafile(
        "header ndc=2 min_x=0 min_y=0 max_x=999 max_y=999\n"
        "vsl_type ints 1\n"  // passed over by the generated procedure
        "v_bar pts 0 0 99 99\n");
    const std::vector<uint8_t> tail = build_metafile("v_bar pts 900 900 999 999\nend\n");
    std::vector<uint8_t> filler = build_metafile("op 200 ints 0*32767\n");
    std::FILE* f = std::fopen(gem.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    size_t bytes = head.size() + tail.size();
    bool written = std::fwrite(head.data(), 1, head.size(), f) == head.size();
    while (written && bytes < 70u * 1024 * 1024) {
      written = std::fwrite(filler.data(), 1, filler.size(), f) == filler.size();
      bytes += filler.size();
    }
    written = written && std::fwrite(tail.data(), 1, tail.size(), f) == tail.size();
    ASSERT_EQ(std::fclose(f), 0);
    ASSERT_TRUE(written);
  }
  for (const bool like_generated : {false, true}) {
    SCOPED_TRACE(like_generated ? "--like-generated" : "fitted");
    const std::string png = scratch_path("large.png");
    std::vector<std::string> args = {"--size", "200x200", "-o", png, gem};
    if (like_generated) args.insert(args.begin(), "--like-generated");
    auto r = run_program(built_program("cli/mfplay"), args);
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<int> box = ink_box(png);
    ASSERT_EQ(box.size(), 4u);
    EXPECT_LT(box[0], 25);
    EXPECT_LT(box[1], 25);
    EXPECT_GT(box[2], 175);  // the bar behind the 70 MB
    EXPECT_GT(box[3], 175);
  }
  std::remove(gem.c_str());
}

TEST(MfplayProgram, UnwritablePictureIsReported) {
  const std::string png = scratch_path("no-such-folder/out.png");
  auto r = run_program(built_program("cli/mfplay"), {"-o", png, kSamples + "BUS.GEM"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(png), std::string::npos) << r.err;
}

TEST(MfplayProgram, SvgOrPdfByExtensionOrFormat) {
  // The extension (any case) chooses, --format overrides it; other names
  // are PNG files as before.
  const char* const kPng = "\x89PNG";
  const char* const kSvg = "<?xml";
  const char* const kPdf = "%PDF-";
  const struct {
    std::vector<std::string> args;
    const char* name;
    const char* starts;
  } cases[] = {
      {{}, "picture.svg", kSvg},
      {{}, "PICTURE.SVG", kSvg},
      {{}, "picture.png", kPng},
      {{}, "picture", kPng},
      {{}, "picture.pdf", kPdf},
      {{}, "PICTURE.PDF", kPdf},
      {{"--format", "svg"}, "picture.png", kSvg},
      {{"--format", "png"}, "picture.svg", kPng},
      {{"--format", "pdf"}, "picture.png", kPdf},
      {{"--format", "png"}, "picture.pdf", kPng},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = scratch_path(c.name);
    std::remove(out.c_str());
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"-o", out, kSamples + "COMPASS.GEM"});
    auto r = run_program(built_program("cli/mfplay"), args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    const std::string bytes = gemkit_test::read_file(out);
    EXPECT_EQ(bytes.rfind(c.starts, 0), 0u) << bytes.substr(0, 8);
    std::remove(out.c_str());
  }
}

TEST(MfplayProgram, OpensOnlyTheLibrariesItsOutputNeeds) {
  // HarfBuzz's subsetter, FreeType and fontconfig are opened at their first
  // use: a PNG or an SVG of lines maps none of them, text maps FreeType, a
  // PDF the subsetter, and
  // fontconfig is asked only while the faces' files are not yet recorded
  // in the cache folder, which the first run does. The dynamic loader names
  // every file it maps (LD_DEBUG=files).
  const std::string lines =
      gemkit_test::write_file(scratch_path("libs-lines.gem"), build_metafile("header\nv_pline pts 0 0 32767 32767\nend\n"));
  const std::string text = gemkit_test::write_file(
      scratch_path("libs-text.gem"), build_metafile("header\nvst_font ints 2\nv_gtext pts 100 100 text \"E\"\nend\n"));
  const std::string cache = scratch_path("libs-cache");
  std::filesystem::remove_all(cache);
  const struct {
    const char* what;
    std::string picture;
    const char* output;
    std::vector<std::string> opened, not_opened;
  } cases[] = {
      {"the faces' files not yet recorded", lines, "libs.png", {"libfontconfig"}, {"libharfbuzz"}},
      {"lines to PNG", lines, "libs.png", {}, {"libharfbuzz", "libfreetype", "libfontconfig"}},
      {"lines to SVG", lines, "libs.svg", {}, {"libharfbuzz", "libfreetype", "libfontconfig"}},
      {"text to PNG", text, "libs.png", {"libfreetype"}, {"libharfbuzz", "libfontconfig"}},
      {"lines to PDF", lines, "libs.pdf", {"libharfbuzz-subset"}, {"libcairo"}},
      // The PDF sets an outline id's text in the file the screen uses.
      {"text to PDF", text, "libs.pdf", {"libharfbuzz-subset", "libfreetype"}, {"libfontconfig"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = scratch_path(c.output);
    auto r = run_program(built_program("cli/mfplay"), {"-o", out, c.picture}, "", "",
                         {"LD_DEBUG=files", "XDG_CACHE_HOME=" + cache});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_GT(gemkit_test::read_file(out).size(), 0u);
    for (const std::string& library : c.opened) EXPECT_NE(r.err.find("file=" + library), std::string::npos) << library;
    for (const std::string& library : c.not_opened)
      EXPECT_EQ(r.err.find("file=" + library), std::string::npos) << library;
  }
}

TEST(MfplayProgram, TextIsTheSameWhetherItsFacesWidthsAreMeasuredOrRecorded) {
  // The first run measures the widths of each size of text and records
  // them in the cache folder; later runs take them from there, or measure
  // again when the record is damaged. The pictures stay the same bytes.
  const std::string text = gemkit_test::write_file(
      scratch_path("widths.gem"),
      build_metafile("header\nvst_font ints 2\nvst_point ints 10\nv_gtext pts 100 8000 text \"Widths\"\n"
                     "vst_point ints 24\nv_gtext pts 100 16000 text \"Widths\"\nvst_font ints 16\n"
                     "vst_height pts 0 1200\nv_gtext pts 100 24000 text \"Widths\"\nend\n"));
  const std::string cache = scratch_path("widths-cache"), record = cache + "/gemkit/face-widths";
  for (const char* format : {"png", "svg"}) {
    SCOPED_TRACE(format);
    std::filesystem::remove_all(cache);
    std::string first;
    for (const char* run : {"measured", "recorded", "damaged"}) {
      SCOPED_TRACE(run);
      if (std::string(run) == "damaged") gemkit_test::write_file(record, "gemkit face widths 1\nwidth\t");
      const std::string out = scratch_path(std::string("widths.") + format);
      auto r = run_program(built_program("cli/mfplay"), {"-o", out, text}, "", "", {"XDG_CACHE_HOME=" + cache});
      ASSERT_EQ(r.status, 0) << r.err;
      const std::string bytes = gemkit_test::read_file(out);
      if (first.empty()) first = bytes;
      EXPECT_EQ(bytes, first);
      const std::string kept = gemkit_test::read_file(record);
      EXPECT_NE(kept.find("\nwidth\t"), std::string::npos);
      EXPECT_NE(kept.find("\nsum "), std::string::npos) << "a whole record";
    }
  }
}

TEST(MfplayProgram, BigEndianMetafilesPlayAsTheirPcTwins) {
  // Every word's bytes swapped, as GEM on a 68000 machine writes them: the
  // same picture in both formats, and --verbose says which order it found.
  for (const char* name : {"BUS", "FFT", "ORGCHRT1"}) {
    SCOPED_TRACE(name);
    const std::string big = gemkit_test::write_file(
        scratch_path(std::string(name) + "_68K.GEM"),
        gemkit_test::big_endian_twin(gemkit_test::read_file(kSamples + name + ".GEM")));
    for (const char* ext : {"png", "svg", "pdf"}) {
      const std::string pc_out = scratch_path(std::string("pc.") + ext), big_out = scratch_path(std::string("68k.") + ext);
      auto pc = run_program(built_program("cli/mfplay"), {"--verbose", "-o", pc_out, kSamples + name + ".GEM"});
      auto r = run_program(built_program("cli/mfplay"), {"--verbose", "-o", big_out, big});
      ASSERT_EQ(pc.status, 0) << pc.err;
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_NE(pc.err.find(": words little-endian (PC)\n"), std::string::npos) << pc.err;
      EXPECT_NE(r.err.find(big + ": words big-endian (68000)\n"), std::string::npos) << r.err;
      EXPECT_EQ(gemkit_test::read_file(big_out), gemkit_test::read_file(pc_out)) << ext;
    }
  }
}

TEST(MfplayProgram, SvgAndPdfFailuresLeaveNoFile) {
  for (const char* format : {"svg", "pdf"}) {
    SCOPED_TRACE(format);
    const std::string out = scratch_path(std::string("no-such-folder/out.") + format);
    auto r = run_program(built_program("cli/mfplay"), {"-o", out, kSamples + "BUS.GEM"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(out), std::string::npos) << r.err;
    // Never over its own input, whatever the format says.
    const std::string copy = gemkit_test::write_file(scratch_path("COPY.GEM"), gemkit_test::read_file(kSamples + "BUS.GEM"));
    r = run_program(built_program("cli/mfplay"), {"--format", format, "-o", copy, copy});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("input"), std::string::npos) << r.err;
    EXPECT_EQ(gemkit_test::read_file(copy), gemkit_test::read_file(kSamples + "BUS.GEM"));
    // A write that fails half way (a file size limit of two blocks): the
    // message names the file, and neither it nor a temporary stays.
    const std::string folder = scratch_path(std::string("limited-") + format);
    mkdir(folder.c_str(), 0777);
    const std::string limited = folder + "/out." + format;
    r = run_program("/bin/sh", {"-c", "ulimit -f 2; exec \"$0\" -o \"$1\" \"$2\"", built_program("cli/mfplay"),
                                limited, kSamples + "FRANCEMP.GEM"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find(limited), std::string::npos) << r.err;
    EXPECT_EQ(gemkit_test::read_file(limited), "");
    DIR* dir = opendir(folder.c_str());
    ASSERT_NE(dir, nullptr);
    int entries = 0;
    while (dirent* e = readdir(dir)) entries += e->d_name[0] != '.';
    closedir(dir);
    EXPECT_EQ(entries, 0);
  }
}

TEST(MfplayProgram, CommandLineErrorsShowTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"-o"},
      {"--size", "10x10", "A.GEM"},
      {"--size", "640", "A.GEM"},
      {"--bogus", "A.GEM"},
      {"--frame", "stretch", "A.GEM"},
      {"A.GEM", "--frame"},
      {"A.GEM", "B.GEM"},
      {"--format", "bmp", "-o", "x.png", "A.GEM"},
      {"--format", "svg", "A.GEM"},  // a window has no format
  };
  for (const auto& args : cases) {
    auto r = run_program(built_program("cli/mfplay"), args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("Usage: mfplay"), std::string::npos) << r.err;
  }
}

}  // namespace

namespace {

// Without -o the picture is shown in a window until a key comes (here from
// an input script); without a display mfplay says how to do without one.
TEST(MfplayWindow, ShowsThePictureUntilAKey) {
  const std::string metafile = kSamples + "BUS.GEM";
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) {
    auto r = run_program(built_program("cli/mfplay"), {metafile});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("-o FILE.png"), std::string::npos) << r.err;
    GTEST_SKIP() << "no display to open a window on";
  }
  const std::string script = gemkit_test::write_file(scratch_path("key.txt"), "key Esc\n");
  // The window's system libraries (D-Bus) keep memory to the end; not ours.
  const std::string suppressions =
      std::string("LSAN_OPTIONS=suppressions=") + GEMKIT_SOURCE_DIR + "/tests/mfplay/lsan.supp";
  auto r = run_program(built_program("cli/mfplay"), {metafile}, {}, {},
                       {"GEM_SCRIPT=" + script, suppressions});
  EXPECT_EQ(r.status, 0) << r.err;
}

}  // namespace

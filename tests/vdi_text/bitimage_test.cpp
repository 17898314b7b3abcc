// GEM IMG files: decoding, and v_bit_image drawing them into a rectangle.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "format/img/img_decode.h"
#include "runtime/vdi/raster/raster.h"
#include "runtime/vdi/image_files.h"
#include "runtime/vdi/text.h"
#include "tests/support/vdi_screen.h"
#include "tests/vdi_text/img_files.h"

namespace {

namespace fs = std::filesystem;

std::vector<int> row_of(const ImgImage& img, int y) {
  return std::vector<int>(img.pixels.begin() + y * img.width, img.pixels.begin() + (y + 1) * img.width);
}

TEST(ImgDecode, MonochromeRunsBitStringsAndReplication) {
  const std::vector<uint8_t> file = img_mono_16x3(100, 200);
  ImgImage img;
  std::string error;
  ASSERT_TRUE(img_decode(file.data(), file.size(), img, &error)) << error;
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 3);
  EXPECT_EQ(img.planes, 1);
  EXPECT_EQ(img.pixel_width_um, 100);
  EXPECT_EQ(img.pixel_height_um, 200);
  EXPECT_EQ(row_of(img, 0), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  const std::vector<int> checker = {1, 0, 1, 0, 1, 0, 1, 0, 0, 1, 0, 1, 0, 1, 0, 1};
  EXPECT_EQ(row_of(img, 1), checker);
  EXPECT_EQ(row_of(img, 2), checker);
}

TEST(ImgDecode, PlanesMakeTheBitsOfEachPixelValue) {
  const std::vector<uint8_t> file = img_colour_8x2();
  ImgImage img;
  std::string error;
  ASSERT_TRUE(img_decode(file.data(), file.size(), img, &error)) << error;
  EXPECT_EQ(img.planes, 4);
  EXPECT_EQ(row_of(img, 0), (std::vector<int>{5, 5, 5, 5, 1, 1, 1, 1}));
  EXPECT_EQ(row_of(img, 1), (std::vector<int>{14, 14, 14, 14, 15, 15, 15, 15}));
}

TEST(ImgDecode, RunsPastTheLineEndAreCut) {
  // 8 pixels wide: a solid run of three bytes and a pattern run of two
  // times two bytes both give one byte of the line.
  const std::vector<uint8_t> file = img_file(1, 372, 372, 8, 2, {0x83, 0x00, 0x02, 0x0F, 0xF0});
  ImgImage img;
  ASSERT_TRUE(img_decode(file.data(), file.size(), img, nullptr));
  EXPECT_EQ(row_of(img, 0), std::vector<int>(8, 1));
  EXPECT_EQ(row_of(img, 1), (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
}

TEST(ImgDecode, DamagedFilesAreRefused) {
  const std::vector<uint8_t> good = img_mono_16x3();
  std::vector<std::pair<std::string, std::vector<uint8_t>>> cases;
  cases.push_back({"cut in the header", std::vector<uint8_t>(good.begin(), good.begin() + 10)});
  cases.push_back({"cut in the data", std::vector<uint8_t>(good.begin(), good.end() - 1)});
  cases.push_back({"no data", std::vector<uint8_t>(good.begin(), good.begin() + 16)});
  auto with_word = [&](int index, int value) {
    std::vector<uint8_t> f = good;
    f[2 * index] = static_cast<uint8_t>((value >> 8) & 0xFF);
    f[2 * index + 1] = static_cast<uint8_t>(value & 0xFF);
    return f;
  };
  cases.push_back({"header longer than the file", with_word(1, 400)});
  cases.push_back({"header shorter than eight words", with_word(1, 7)});
  cases.push_back({"no planes", with_word(2, 0)});
  cases.push_back({"nine planes", with_word(2, 9)});
  cases.push_back({"pattern length 0", with_word(3, 0)});
  cases.push_back({"no width", with_word(6, 0)});
  cases.push_back({"negative lines", with_word(7, -3)});
  cases.push_back({"too large", img_file(1, 372, 372, 32767, 32767, {0x7F})});
  cases.push_back({"pattern run of no repeats", img_file(1, 372, 372, 8, 1, {0x00, 0x00, 0x12})});
  for (const auto& [what, bytes] : cases) {
    ImgImage img;
    std::string error;
    EXPECT_FALSE(img_decode(bytes.data(), bytes.size(), img, &error)) << what;
    EXPECT_FALSE(error.empty()) << what;
    EXPECT_TRUE(img.pixels.empty()) << what;
  }
}

class BitImageTest : public VdiScreen {
 protected:
  void SetUp() override {
    VdiScreen::SetUp();
    folder_ = fs::temp_directory_path() / ("gemkit_img_" + std::to_string(getpid()));
    fs::create_directories(folder_);
    gemrt::vdi_set_image_folder(folder_.string().c_str());
  }
  void TearDown() override {
    gemrt::vdi_set_image_folder(nullptr);
    fs::remove_all(folder_);
    VdiScreen::TearDown();
  }
  void write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(folder_ / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                          static_cast<std::streamsize>(bytes.size()));
  }
  // v_bit_image with the rectangle and flags: aspect, x scale, y scale,
  // horizontal and vertical alignment.
  void bit_image(const std::string& name, std::vector<int> rect, std::vector<int> flags) {
    for (unsigned char c : name) flags.push_back(c);
    call(5, rect, flags, 23);
  }
  fs::path folder_;
};

TEST_F(BitImageTest, MonochromeFileFoundWhateverTheCaseOfItsName) {
  write("tiny.img", img_mono_16x3());
  bit_image("C:\\PICTURES\\TINY.IMG", {10, 10, 25, 12}, {0, 0, 0, 0, 0});
  const uint8_t ink = gemrt::raster_pixel_of(1);
  for (int x = 0; x < 16; ++x) {
    EXPECT_EQ(pixel(10 + x, 10), x < 8 ? ink : 0) << x;
    EXPECT_EQ(pixel(10 + x, 11), (x < 8 ? x % 2 == 0 : x % 2 == 1) ? ink : 0) << x;
  }
  int x0, y0, x1, y1;
  ASSERT_TRUE(ink_box(x0, y0, x1, y1));
  EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(10, 10, 25, 12));
}

TEST_F(BitImageTest, FractionalScalingFillsTheRectangle) {
  write("TINY.IMG", img_mono_16x3());
  bit_image("TINY.IMG", {100, 100, 131, 105}, {0, 0, 0, 0, 0});  // twice the size
  const uint8_t ink = gemrt::raster_pixel_of(1);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 32; ++x) {
      const int sx = x / 2, sy = y / 2;
      const bool set = sy == 0 ? sx < 8 : (sx < 8 ? sx % 2 == 0 : sx % 2 == 1);
      ASSERT_EQ(pixel(100 + x, 100 + y), set ? ink : 0) << x << "," << y;
    }
}

TEST_F(BitImageTest, IntegerScalingAndAlignmentPlaceTheImage) {
  write("TINY.IMG", img_mono_16x3());
  // 40 x 9 is 2.5 x 3 times the image: integer scaling gives 2 x 3, i.e.
  // 32 x 9, right-aligned in the rectangle.
  bit_image("TINY.IMG", {200, 200, 239, 208}, {0, 1, 1, 2, 0});
  int x0, y0, x1, y1;
  ASSERT_TRUE(ink_box(x0, y0, x1, y1));
  EXPECT_EQ(x0, 208);
  EXPECT_EQ(y0, 200);
  EXPECT_EQ(x1, 239);  // image x 15 (set in rows 1 and 2) covers 238 and 239
  EXPECT_EQ(y1, 208);
}

TEST_F(BitImageTest, HonouredAspectKeepsTheImagePixelShape) {
  // Image pixels twice as high as this screen's (relative to their width):
  // in a square rectangle the image is 16 x 3 pixels of 1 x 2 shape, so it
  // fits the width and takes 3/8 of it in height, centred vertically.
  write("TALL.IMG", img_mono_16x3(pixel_width_um_, 2 * pixel_height_um_));
  bit_image("tall.img", {0, 0, 63, 63}, {1, 0, 0, 0, 1});
  int x0, y0, x1, y1;
  ASSERT_TRUE(ink_box(x0, y0, x1, y1));
  // 64 wide: 4 screen pixels per image pixel across and 8 down: 64 x 24.
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 20);
  EXPECT_EQ(y1, 20 + 24 - 1);
}

TEST_F(BitImageTest, AspectAndIntegerFlagsKeepOneShapeInEveryRectangle) {
  // Image pixels twice as wide as high on this square-pixel screen: the
  // 16 x 3 image has the shape of 32 x 3 screen pixels. With the aspect flag
  // every rectangle gives that shape (the integer flags round one axis down
  // and the other follows); without it each axis fills its own side.
  ASSERT_EQ(pixel_width_um_, pixel_height_um_);
  write("WIDE.IMG", img_mono_16x3(2 * pixel_width_um_, pixel_width_um_));
  const struct {
    int w, h;           // the rectangle
    int aspect, ix, iy; // the flags
    int draw_w, draw_h; // what is drawn
  } cases[] = {
      {100, 40, 1, 0, 0, 100, 9},   // 6.25 x 3.125 per image pixel
      {100, 40, 1, 1, 0, 96, 9},    // 6 across, so 3 down
      {100, 40, 1, 0, 1, 96, 9},    // 3 down, so 6 across
      {100, 40, 1, 1, 1, 96, 9},
      {330, 40, 1, 0, 0, 330, 31},  // 20.625 x 10.3125
      {330, 40, 1, 1, 0, 320, 30},
      {330, 40, 1, 0, 1, 320, 30},
      {330, 200, 1, 1, 0, 320, 30}, // room to spare down changes nothing
      {20, 40, 1, 0, 0, 20, 2},     // smaller than the image: 1.25 x 0.625
      {20, 40, 1, 1, 0, 16, 2},     // half size, never cut: 1 x 0.5
      {100, 40, 0, 1, 1, 96, 39},   // no aspect: 6 x 13
      {100, 40, 0, 0, 0, 100, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " flags " + std::to_string(c.aspect) +
                 std::to_string(c.ix) + std::to_string(c.iy));
    clear();
    bit_image("WIDE.IMG", {10, 10, 10 + c.w - 1, 10 + c.h - 1}, {c.aspect, c.ix, c.iy, 0, 0});
    int x0, y0, x1, y1;
    ASSERT_TRUE(ink_box(x0, y0, x1, y1));
    EXPECT_EQ(std::make_tuple(x0, y0), std::make_tuple(10, 10));
    EXPECT_EQ(std::make_tuple(x1 - x0 + 1, y1 - y0 + 1), std::make_tuple(c.draw_w, c.draw_h));
  }
}

TEST_F(BitImageTest, ColourFileDrawsItsPixelValues) {
  write("COLOUR.IMG", img_colour_8x2());
  bit_image("COLOUR.IMG", {300, 300, 307, 301}, {0, 0, 0, 0, 0});
  const int expected[2][8] = {{5, 5, 5, 5, 1, 1, 1, 1}, {14, 14, 14, 14, 15, 15, 15, 15}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(pixel(300 + x, 300 + y), expected[y][x]) << x << "," << y;
}

TEST_F(BitImageTest, MissingOrDamagedFilesDrawNothing) {
  std::vector<uint8_t> cut = img_mono_16x3();
  cut.pop_back();
  write("CUT.IMG", cut);
  fill_screen(3);
  const std::vector<uint8_t> before = screen_copy();
  gemrt::vdi_clear_image_problems();
  bit_image("C:\\ART\\NOWHERE.IMG", {0, 0, 99, 99}, {0, 0, 0, 0, 0});
  EXPECT_EQ(screen_copy(), before);
  bit_image("CUT.IMG", {0, 0, 99, 99}, {0, 0, 0, 0, 0});
  EXPECT_EQ(screen_copy(), before);
  bit_image("C:\\ART\\NOWHERE.IMG", {0, 0, 99, 99}, {0, 0, 0, 0, 0});  // said once

  // Each image not drawn is recorded once, with where it was looked for.
  const auto& problems = gemrt::vdi_image_problems();
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_EQ(problems[0].name, "C:\\ART\\NOWHERE.IMG");
  EXPECT_EQ(problems[0].file, "NOWHERE.IMG");
  EXPECT_EQ(problems[0].folders, (std::vector<std::string>{folder_.string(), "."}));
  EXPECT_EQ(problems[0].found, "");
  EXPECT_EQ(gemrt::image_problem_text(problems[0]),
            "bit image C:\\ART\\NOWHERE.IMG not found (looked for NOWHERE.IMG in " + folder_.string() +
                ", the current folder)");
  EXPECT_EQ(problems[1].found, (folder_ / "CUT.IMG").string());
  EXPECT_NE(gemrt::image_problem_text(problems[1]).find("CUT.IMG is no GEM IMG file"), std::string::npos)
      << gemrt::image_problem_text(problems[1]);
  gemrt::vdi_clear_image_problems();
}

TEST_F(BitImageTest, FoldersAreSearchedInOrder) {
  // The same name in two folders: the first folder's file is drawn; a name
  // only the second folder has is found there.
  const fs::path later = folder_ / "later";
  fs::create_directories(later);
  write("TINY.IMG", img_mono_16x3());
  std::ofstream(later / "TINY.IMG", std::ios::binary) << "not an image at all, and never read";
  const std::vector<uint8_t> colour = img_colour_8x2();
  std::ofstream(later / "colour.img", std::ios::binary)
      .write(reinterpret_cast<const char*>(colour.data()), static_cast<std::streamsize>(colour.size()));
  gemrt::vdi_set_image_folders({folder_.string(), later.string()});
  gemrt::vdi_clear_image_problems();
  bit_image("TINY.IMG", {10, 10, 25, 12}, {0, 0, 0, 0, 0});
  EXPECT_EQ(pixel(10, 10), gemrt::raster_pixel_of(1));
  bit_image("COLOUR.IMG", {300, 300, 307, 301}, {0, 0, 0, 0, 0});
  EXPECT_EQ(pixel(300, 300), 5);
  EXPECT_TRUE(gemrt::vdi_image_problems().empty());
  // A folder given twice is searched once; none at all finds nothing.
  gemrt::vdi_set_image_folders({later.string(), later.string()});
  EXPECT_EQ(gemrt::vdi_image_folders(), std::vector<std::string>{later.string()});
  gemrt::vdi_set_image_folders({});
  bit_image("TINY.IMG", {10, 10, 25, 12}, {0, 0, 0, 0, 0});
  ASSERT_EQ(gemrt::vdi_image_problems().size(), 1u);
  EXPECT_EQ(gemrt::image_problem_text(gemrt::vdi_image_problems()[0]),
            "bit image TINY.IMG not found (looked for TINY.IMG in no folder)");
  gemrt::vdi_clear_image_problems();
}

TEST_F(BitImageTest, SampleDuck) {
  const std::string sample = std::string(GEMKIT_SAMPLES_DIR) + "/metafiles";
  if (!fs::exists(sample + "/DUCK.IMG")) GTEST_SKIP() << "no sample DUCK.IMG";
  gemrt::vdi_set_image_folder(sample.c_str());
  // As DUCK.GEM draws it.
  bit_image("DUCK.IMG", {0, 0, 463, 239}, {1, 1, 0, 1, 1});
  EXPECT_GT(ink_count(), 1000);
  snapshot("vdi_bit_image_duck.png");
}

}  // namespace

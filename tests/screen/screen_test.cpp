// The framebuffer, its palette and pen mapping, the dirty area, the mouse
// pointer's counting and drawing, and the PNG snapshot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/png_reader.h"
#include "runtime/screen/screen.h"
#include "runtime/screen/window.h"

using namespace gemrt;

namespace {

// Packs a colour as 0xRRGGBB, the form in which the expected values are written. Red and green are
// widened before the shift so that it is done unsigned.
uint32_t rgb_of(const Rgb& c) { return (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b; }

// The process id keeps test programs running side by side from writing the same file.
std::string temp_path(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          (std::to_string(::getpid()) + "_" + name))
      .string();
}

}  // namespace

// Pen numbers are not pixel values. White is pixel 0 and black is 15, all four planes set, so an
// XOR with 0x0F turns one into the other.
TEST(Screen, PensMapToPixelsSoThatXorSwapsWhiteAndBlack) {
  Screen s(640, 480, 16);
  EXPECT_EQ(s.planes(), 4);
  EXPECT_EQ(s.pixel_for_index(0), 0);
  EXPECT_EQ(s.pixel_for_index(1), 15);
  EXPECT_EQ(s.pixel_for_index(0) ^ 0x0F, s.pixel_for_index(1));
  // Every pen has its own pixel value.
  bool seen[16] = {};
  // Sixteen different values below 16 mean that each pixel value belongs to exactly one pen, so a
  // pixel can be traced back to its pen.
  for (int i = 0; i < 16; ++i) {
    uint8_t p = s.pixel_for_index(i);
    ASSERT_LT(p, 16);
    EXPECT_FALSE(seen[p]) << "pen " << i;
    seen[p] = true;
  }
  EXPECT_EQ(s.pixel_for_index(99), s.pixel_for_index(1)) << "out-of-range pens draw black";
}

TEST(Screen, PaletteShowsGemColoursByPen) {
  Screen s(64, 64, 16);
  struct {
    int pen;
    uint32_t rgb;
  } cases[] = {{0, 0xFFFFFF}, {1, 0x000000}, {2, 0xFF0000}, {3, 0x00FF00}, {4, 0x0000FF},
               {5, 0x00FFFF}, {6, 0xFFFF00}, {7, 0xFF00FF}, {8, 0xAAAAAA}, {9, 0x555555},
               {10, 0xAA0000}, {11, 0x00AA00}, {12, 0x0000AA}, {13, 0xAAAA00},
               {14, 0x00AAAA}, {15, 0xAA00AA}};
  for (auto c : cases) {
    // The palette is indexed by pixel value, so a pen has to be mapped first.
    EXPECT_EQ(rgb_of(s.palette[s.pixel_for_index(c.pen)]), c.rgb) << "pen " << c.pen;
  }
  // XOR complements follow GEM's pen pairs: white and black, red (2) and
  // pen 13, light and dark grey.
  auto complement = [&](int pen) { return rgb_of(s.palette[s.pixel_for_index(pen) ^ 0x0F]); };
  EXPECT_EQ(complement(0), 0x000000u);
  EXPECT_EQ(complement(2), 0xAAAA00u);
  EXPECT_EQ(complement(8), 0x555555u);
  // With two colours there is one plane, and pens 0 and 1 are still white and black.
  Screen mono(64, 64, 2);
  EXPECT_EQ(mono.planes(), 1);
  EXPECT_EQ(rgb_of(mono.palette[mono.pixel_for_index(0)]), 0xFFFFFFu);
  EXPECT_EQ(rgb_of(mono.palette[mono.pixel_for_index(1)]), 0x000000u);
}

// take_dirty() reports the area touched since the last call and empties it, and returns false when
// there is nothing to report. That is why the second call on a new screen fails.
TEST(Screen, DirtyAreaIsTheUnionClippedToTheScreen) {
  Screen s(100, 50, 16);
  int x, y, w, h;
  ASSERT_TRUE(s.take_dirty(x, y, w, h)) << "a new screen is all dirty";
  EXPECT_EQ(w, 100);
  EXPECT_FALSE(s.take_dirty(x, y, w, h));

  s.touch(10, 10, 5, 5);
  // Clipped, this covers columns 0 to 4 and rows 30 to 49. Joined with columns and rows 10 to 14
  // it gives x 0, y 10, width 15 and height 40.
  s.touch(-20, 30, 25, 100);
  // If this counted, the area would reach up to row 0 and right to column 90.
  s.touch(90, 0, 0, 10);  // empty: ignored
  ASSERT_TRUE(s.take_dirty(x, y, w, h));
  EXPECT_EQ(x, 0);
  EXPECT_EQ(y, 10);
  EXPECT_EQ(w, 15);
  EXPECT_EQ(h, 40);

  s.touch(200, 200, 10, 10);  // wholly outside
  // Position and width together exceed the range of an int, so a right edge added up in an int
  // would overflow. It must count as outside the screen.
  s.touch(0x7FFFFFF0, 0, 0x7FFFFFF0, 5);
  EXPECT_FALSE(s.take_dirty(x, y, w, h));
}

TEST(Screen, MouseHideAndShowNest) {
  Screen s(64, 64, 16);
  EXPECT_TRUE(s.mouse_visible());
  s.hide_mouse();
  s.hide_mouse();
  s.show_mouse();
  EXPECT_FALSE(s.mouse_visible());
  s.show_mouse();
  EXPECT_TRUE(s.mouse_visible());
  // The pointer is already visible, so this show is not saved up: the single hide after it is
  // enough to hide the pointer.
  s.show_mouse();  // more shows than hides stay visible
  s.hide_mouse();
  EXPECT_FALSE(s.mouse_visible());
  s.hide_mouse();
  // Two hides are open here, and a plain show would undo one of them. With true, one call makes
  // the pointer visible whatever the count.
  s.show_mouse(true);
  EXPECT_TRUE(s.mouse_visible());
}

TEST(Screen, PointerPixelsPutDataOverMaskAndLeaveTheRestClear) {
  Screen s(64, 64, 16);
  MouseForm form;
  form.background = 0;  // mask colour: white
  form.foreground = 2;  // data colour: red
  // The highest bit of a row is its leftmost pixel: the mask covers pixels 0 and 1, the data pixel
  // 1. So pixel 0 is white, pixel 1 red and pixel 2 clear.
  form.mask[0] = 0xC000;
  form.data[0] = 0x4000;
  form.data[1] = 0x0001;
  // 16 rows of 16 pixels, row after row, with the opacity in the top byte and 0 for a clear pixel.
  uint32_t pixels[256];
  mouse_form_pixels(s, form, pixels);
  EXPECT_EQ(pixels[0], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[1], 0xFFFF0000u);
  EXPECT_EQ(pixels[2], 0u);
  EXPECT_EQ(pixels[16 + 15], 0xFFFF0000u) << "data without mask still shows";
  // The default pointer is GEM's arrow: its tip is at the hot spot.
  Screen fresh(8, 8, 16);
  const MouseForm& arrow = fresh.mouse_form();
  EXPECT_EQ(arrow.hot_x, 0);
  EXPECT_EQ(arrow.mask[0], 0xC000);
}

TEST(Screen, PngSnapshotHoldsThePixelsInTheirColours) {
  Screen s(7, 3, 16);
  s.clear(s.pixel_for_index(0));
  s.at(0, 0) = s.pixel_for_index(1);
  s.at(6, 2) = s.pixel_for_index(2);
  s.at(3, 1) = s.pixel_for_index(9);
  // Changes the colour of one pixel value. The picture must use the palette as it is when written,
  // not the colours the screen started with.
  s.palette[s.pixel_for_index(4)] = {1, 2, 3};  // vs_color changes show
  s.at(5, 0) = s.pixel_for_index(4);
  std::string path = temp_path("snapshot.png");
  std::string error;
  ASSERT_TRUE(s.write_png(path, &error)) << error;
  RgbImage image;
  ASSERT_TRUE(read_png(path, image, error)) << error;
  EXPECT_EQ(image.width, 7);
  EXPECT_EQ(image.height, 3);
  EXPECT_EQ(image.at(0, 0), 0x000000u);
  EXPECT_EQ(image.at(1, 0), 0xFFFFFFu);
  EXPECT_EQ(image.at(6, 2), 0xFF0000u);
  EXPECT_EQ(image.at(3, 1), 0x555555u);
  EXPECT_EQ(image.at(5, 0), 0x010203u);
  std::filesystem::remove(path);
}

// The PNG's depth and colour type (IHDR bytes 24 and 25).
std::pair<int, int> png_depth_and_type(const std::string& path) {
  // The header starts with an 8-byte signature, the chunk's length and type, and the width and
  // height, 4 bytes each, which puts the depth at byte 24.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> head(26);
  in.read(head.data(), 26);
  return {static_cast<unsigned char>(head[24]), static_cast<unsigned char>(head[25])};
}

TEST(Screen, PngIsAPaletteImageAtTheDepthOfThePlanesWithEveryPixelInItsColour) {
  struct Case {
    int colours, width, depth;
    int stray;  // a pixel value beyond the planes, or -1
  };
  const Case cases[] = {
      {2, 9, 1, -1}, {4, 7, 2, -1}, {16, 5, 4, -1},  // odd widths: a part-filled last byte
      {16, 6, 4, -1}, {256, 5, 8, -1},
      {16, 5, 8, 200},  // kept in its own colour: the file goes to 8 bits
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.colours << " colours, width " << c.width);
    Screen s(c.width, 3, c.colours);
    // All 256 entries are set, also with fewer colours, so that the stray value 200 has a colour
    // of its own to compare: 200, 55 and 120, which is 1400 cut to a byte.
    for (int i = 0; i < 256; ++i) s.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 7)};
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.width; ++x) s.at(x, y) = uint8_t((x * 3 + y * 5) % c.colours);
    // Four bits hold values up to 15. One pixel beyond that must move the whole file to 8 bits
    // rather than lose its upper bits.
    if (c.stray >= 0) s.at(c.width - 1, 2) = uint8_t(c.stray);
    std::string path = temp_path("palette.png");
    std::string error;
    ASSERT_TRUE(s.write_png(path, &error)) << error;
    // Colour type 3 is PNG's palette image.
    EXPECT_EQ(png_depth_and_type(path), std::make_pair(c.depth, 3));
    RgbImage image;
    ASSERT_TRUE(read_png(path, image, error)) << error;
    // An ASSERT, because the loop below reads the image by the screen's width.
    ASSERT_EQ(image.width, c.width);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < c.width; ++x) {
        const Rgb& want = s.palette[s.at(x, y)];
        EXPECT_EQ(image.at(x, y), uint32_t(want.r) << 16 | uint32_t(want.g) << 8 | want.b)
            << "at " << x << "," << y;
      }
    std::filesystem::remove(path);
  }
}

TEST(Screen, PngToAPlaceThatCannotBeWrittenFailsWithTheName) {
  Screen s(8, 8, 16);
  std::string error;
  EXPECT_FALSE(s.write_png("/nonexistent-folder/x.png", &error));
  EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

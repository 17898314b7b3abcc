// Writing modes and raster copies through the published bindings, on a
// headless screen: pixels worked out by hand.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/vdi_screen.h"
#include "vdi.h"

namespace {

using namespace vdi_test;

// One pattern bit set and one clear, over a red ground, with a blue fill.
TEST_F(VdiScreen, WritingModes) {
  struct Case {
    int mode;
    int on_set_bit, on_clear_bit;
  } cases[] = {
      {1, kBlue, kWhite},
      {2, kBlue, kRed},
      {3, kLightCyan, kRed},  // XOR inverts every plane: red becomes light cyan
      {4, kRed, kBlue},
  };
  for (const Case& c : cases) {
    vswr_mode(handle, 1);
    solid(kRed);
    box(0, 0, 15, 3);
    vswr_mode(handle, static_cast<WORD>(c.mode));
    vsf_interior(handle, 2);
    vsf_style(handle, 4);
    vsf_color(handle, kBlue);
    box(0, 0, 15, 3);
    EXPECT_EQ(at(0, 0), c.on_set_bit) << "mode " << c.mode;  // row 0 is AAAA: bit 15 set
    EXPECT_EQ(at(1, 0), c.on_clear_bit) << "mode " << c.mode;
  }
}

TEST_F(VdiScreen, XorTwiceRestores) {
  solid(kBlack);
  box(10, 10, 30, 30);
  vswr_mode(handle, 3);
  box(20, 20, 40, 40);
  EXPECT_EQ(at(25, 25), kWhite);
  EXPECT_EQ(at(35, 35), kBlack);
  EXPECT_EQ(at(15, 15), kBlack);
  box(20, 20, 40, 40);
  EXPECT_EQ(count(kBlack, 0, 0, 50, 50), 21 * 21);
  // A polyline in XOR mode inverts its shared vertices once.
  v_clrwk(handle);
  WORD pxy[6] = {0, 60, 10, 60, 10, 70};
  v_pline(handle, 3, pxy);
  EXPECT_EQ(at(10, 60), kBlack);
  EXPECT_EQ(count(kBlack, 0, 55, 20, 75), 21);
}

// Logic operation op gives, for source bit s and destination bit d, bit
// 3 - (2s + d) of op.
TEST_F(VdiScreen, CopyRasterLogicOperations) {
  uint16_t src_words[1] = {0xC000};  // s: 1 1 0 0
  for (int op = 0; op < 16; ++op) {
    uint16_t dst_words[1] = {0xA000};  // d: 1 0 1 0
    MFDB src = {src_words, 4, 1, 1, 0, 1, 0, 0, 0};
    MFDB dst = {dst_words, 4, 1, 1, 0, 1, 0, 0, 0};
    WORD pxy[8] = {0, 0, 3, 0, 0, 0, 3, 0};
    vro_cpyfm(handle, static_cast<WORD>(op), pxy, &src, &dst);
    uint16_t expected = 0;
    const int s[4] = {1, 1, 0, 0}, d[4] = {1, 0, 1, 0};
    for (int i = 0; i < 4; ++i)
      if ((op >> (3 - (2 * s[i] + d[i]))) & 1) expected |= static_cast<uint16_t>(0x8000 >> i);
    EXPECT_EQ(dst_words[0], expected) << "op " << op;
  }
}

TEST_F(VdiScreen, CopyRasterSavesAndRestoresTheScreen) {
  solid(kRed);
  box(12, 8, 40, 20);
  solid(kBlack);
  box(20, 10, 21, 30);
  constexpr int w = 40, h = 30, wdwidth = 3, planes = 4;
  std::vector<uint16_t> saved(static_cast<size_t>(wdwidth) * h * planes);
  MFDB screen_form = {nullptr, 0, 0, 0, 0, 0, 0, 0, 0};
  MFDB memory = {saved.data(), w, h, wdwidth, 0, planes, 0, 0, 0};
  WORD save[8] = {10, 5, 10 + w - 1, 5 + h - 1, 0, 0, w - 1, h - 1};
  vro_cpyfm(handle, 3, save, &screen_form, &memory);
  std::vector<int> before;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) before.push_back(at(x, y));
  v_clrwk(handle);
  WORD restore[8] = {0, 0, w - 1, h - 1, 10, 5, 10 + w - 1, 5 + h - 1};
  vro_cpyfm(handle, 3, restore, &memory, &screen_form);
  std::vector<int> after;
  for (int y = 5; y < 5 + h; ++y)
    for (int x = 10; x < 10 + w; ++x) after.push_back(at(x, y));
  EXPECT_EQ(before, after);
  EXPECT_EQ(at(12, 8), kRed);
  EXPECT_EQ(at(20, 25), kBlack);
  // A one-plane form drawn in two colours.
  uint16_t bits[1] = {0x8000};
  MFDB mono = {bits, 2, 1, 1, 0, 1, 0, 0, 0};
  WORD pxy[8] = {0, 0, 1, 0, 100, 100, 101, 100};
  WORD colours[2] = {kBlue, kRed};
  vrt_cpyfm(handle, 1, pxy, &mono, &screen_form, colours);
  EXPECT_EQ(row(100, 101, 100), "42");
}

}  // namespace

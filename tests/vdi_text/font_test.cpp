// The system font embedded at build time: three sizes in the PC character
// set, looked up through the console fonts' Unicode tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <vector>

#include "runtime/vdi/font_data.h"

namespace {

using gemrt::EmbeddedFont;

const uint8_t* glyph(const EmbeddedFont& f, int c) { return f.rows + c * f.height; }
bool same(const EmbeddedFont& f, int a, int b) {
  return std::equal(glyph(f, a), glyph(f, a) + f.height, glyph(f, b));
}

TEST(SystemFont, ThreeSizesInThePcCharacterSet) {
  ASSERT_EQ(gemrt::kEmbeddedSystemFontCount, 3) << "console fonts missing at build time";
  std::set<int> heights;
  for (int i = 0; i < gemrt::kEmbeddedSystemFontCount; ++i) {
    const EmbeddedFont& f = gemrt::kEmbeddedSystemFonts[i];
    heights.insert(f.height);
    EXPECT_EQ(f.width, 8);
    // Every letter and digit has its own glyph.
    std::set<std::vector<uint8_t>> shapes;
    for (int c = '0'; c <= 'z'; ++c)
      if (std::isalnum(c)) shapes.insert(std::vector<uint8_t>(glyph(f, c), glyph(f, c) + f.height));
    EXPECT_EQ(shapes.size(), 62u) << f.height;
    // The space and character 0 are blank; the full block (DB) is solid.
    for (int r = 0; r < f.height; ++r) {
      EXPECT_EQ(glyph(f, ' ')[r], 0) << f.height;
      EXPECT_EQ(glyph(f, 0)[r], 0) << f.height;
      EXPECT_EQ(glyph(f, 0xDB)[r], 0xFF) << f.height;
      // Upper half block (DF) and left half block (DD).
      EXPECT_EQ(glyph(f, 0xDF)[r], r < f.height / 2 ? 0xFF : 0x00) << f.height << " row " << r;
      EXPECT_EQ(glyph(f, 0xDD)[r], 0xF0) << f.height;
    }
    // Accented letters of the PC set are not stand-ins: 82 is e acute.
    EXPECT_FALSE(same(f, 0x82, '?')) << f.height;
    EXPECT_FALSE(same(f, 0x82, 'e')) << f.height;
    // The capitals stand on the baseline row.
    EXPECT_NE(glyph(f, 'A')[f.baseline_row], 0) << f.height;
    if (f.baseline_row + 1 < f.height) EXPECT_EQ(glyph(f, 'A')[f.baseline_row + 1], 0) << f.height;
  }
  EXPECT_EQ(heights, (std::set<int>{8, 14, 16}));
}

}  // namespace

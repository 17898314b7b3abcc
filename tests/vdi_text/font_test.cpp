// The system font embedded at build time: the small 6x6 face and three sizes
// from the console fonts, in GEM's character set (the PC set with GEM's own
// symbols at codes 1 to 8).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "runtime/vdi/font.h"
#include "runtime/vdi/font_data.h"
#include "runtime/vdi/font_files.h"

namespace {

using gemrt::EmbeddedFont;

const uint8_t* glyph(const EmbeddedFont& f, int c) { return f.rows + c * f.height; }
bool same(const EmbeddedFont& f, int a, int b) {
  return std::equal(glyph(f, a), glyph(f, a) + f.height, glyph(f, b));
}
const EmbeddedFont* face(int height) {
  for (int i = 0; i < gemrt::kEmbeddedSystemFontCount; ++i)
    if (gemrt::kEmbeddedSystemFonts[i].height == height) return &gemrt::kEmbeddedSystemFonts[i];
  return nullptr;
}

TEST(SystemFont, FourSizesInGemsCharacterSet) {
  ASSERT_EQ(gemrt::kEmbeddedSystemFontCount, 4) << "console fonts missing at build time";
  std::set<int> heights;
  for (int i = 0; i < gemrt::kEmbeddedSystemFontCount; ++i) {
    const EmbeddedFont& f = gemrt::kEmbeddedSystemFonts[i];
    heights.insert(f.height);
    EXPECT_EQ(f.width, f.height == 6 ? 6 : 8);
    const uint8_t full = static_cast<uint8_t>(0xFF << (8 - f.width));
    const uint8_t left_half = static_cast<uint8_t>(0xFF << (8 - f.width / 2));
    // Every letter and digit has its own glyph.
    std::set<std::vector<uint8_t>> shapes;
    for (int c = '0'; c <= 'z'; ++c)
      if (std::isalnum(c)) shapes.insert(std::vector<uint8_t>(glyph(f, c), glyph(f, c) + f.height));
    EXPECT_EQ(shapes.size(), 62u) << f.height;
    // The space and character 0 are blank; the full block (DB) is solid.
    for (int r = 0; r < f.height; ++r) {
      EXPECT_EQ(glyph(f, ' ')[r], 0) << f.height;
      EXPECT_EQ(glyph(f, 0)[r], 0) << f.height;
      EXPECT_EQ(glyph(f, 0xDB)[r], full) << f.height;
      // Upper half block (DF) and left half block (DD).
      EXPECT_EQ(glyph(f, 0xDF)[r], r < f.height / 2 ? full : 0x00) << f.height << " row " << r;
      EXPECT_EQ(glyph(f, 0xDD)[r], left_half) << f.height;
      // Nothing is drawn outside the cell's width.
      EXPECT_EQ(glyph(f, 'M')[r] & ~full & 0xFF, 0) << f.height;
    }
    // Accented letters of the PC set are not stand-ins: 82 is e acute.
    EXPECT_FALSE(same(f, 0x82, '?')) << f.height;
    EXPECT_FALSE(same(f, 0x82, 'e')) << f.height;
    // The capitals stand on the baseline row.
    EXPECT_NE(glyph(f, 'A')[f.baseline_row], 0) << f.height;
    if (f.baseline_row + 1 < f.height) {
      EXPECT_EQ(glyph(f, 'A')[f.baseline_row + 1], 0) << f.height;
    }
    // GEM's eight symbols are all different and none is the PC picture the
    // console fonts have at that code.
    std::set<std::vector<uint8_t>> symbols;
    for (int c = 1; c <= 8; ++c) symbols.insert(std::vector<uint8_t>(glyph(f, c), glyph(f, c) + f.height));
    EXPECT_EQ(symbols.size(), 8u) << f.height;
  }
  EXPECT_EQ(heights, (std::set<int>{6, 8, 14, 16}));
}

// Rows of GEM's symbols as drawn after GEM's screens (MSB the left pixel).
TEST(SystemFont, GemSymbolsAtCodesOneToEight) {
  const struct {
    int height, code, row;
    uint8_t bits;
  } rows[] = {
      // 8x16: up arrow apex and base, down arrow, the close box's bar and
      // corners, the size box's block and corner, the diamond's widest row,
      // the checked item's point.
      {16, 1, 6, 0x10}, {16, 1, 10, 0xFE}, {16, 1, 11, 0x00}, {16, 2, 6, 0xFE}, {16, 2, 10, 0x10},
      {16, 3, 8, 0x3C}, {16, 4, 8, 0x3C}, {16, 4, 5, 0x04}, {16, 5, 6, 0x6C}, {16, 5, 8, 0xFE},
      {16, 6, 3, 0xF8}, {16, 6, 13, 0x0F}, {16, 7, 8, 0xFE}, {16, 7, 5, 0x10}, {16, 8, 7, 0xFE},
      {16, 8, 3, 0x80},
      // 8x14: the 8x16 pictures one row higher.
      {14, 1, 5, 0x10}, {14, 2, 9, 0x10}, {14, 5, 7, 0xFE}, {14, 6, 12, 0x0F},
      // 8x8.
      {8, 1, 2, 0x10}, {8, 1, 5, 0xFE}, {8, 2, 2, 0xFE}, {8, 3, 3, 0x3C}, {8, 5, 3, 0xFE},
      {8, 6, 0, 0xF0}, {8, 7, 3, 0x7C}, {8, 8, 3, 0xFC},
      // 6x6: symbols and a few hand-drawn letters.
      {6, 1, 3, 0xF8}, {6, 2, 1, 0xF8}, {6, 5, 2, 0xF8}, {6, 7, 0, 0x20}, {6, 'A', 0, 0x70},
      {6, 'A', 2, 0xF8}, {6, 'g', 5, 0x70}, {6, 'M', 1, 0xD8}, {6, '_', 5, 0xF8},
  };
  for (const auto& r : rows) {
    const EmbeddedFont* f = face(r.height);
    ASSERT_NE(f, nullptr) << r.height;
    EXPECT_EQ(glyph(*f, r.code)[r.row], r.bits) << r.height << " code " << r.code << " row " << r.row;
  }
}

// GEM 3's own resource puts codes 12 and 13 on its item selector's scroll
// arrows and 18 on its closer (GEM.RSC); GEM draws them as the arrows and
// close box of codes 1, 2 and 5 (b3_item_selector_file_list), where the
// console fonts have other pictures or none.
TEST(SystemFont, GemSelectorSymbolsAtCodesTwelveThirteenEighteen) {
  const struct {
    int code, same_as;
  } pairs[] = {{12, 1}, {13, 2}, {18, 5}};
  for (int height : {6, 8, 14, 16}) {
    const EmbeddedFont* f = face(height);
    ASSERT_NE(f, nullptr) << height;
    for (const auto& p : pairs)
      for (int r = 0; r < f->height; ++r)
        EXPECT_EQ(glyph(*f, p.code)[r], glyph(*f, p.same_as)[r]) << height << " code " << p.code << " row " << r;
  }
}

}  // namespace

// The faces standing for GEM's Swiss and Dutch ones come from fontconfig by
// family, weight and slant, or from a folder given instead by file name;
// ids outside the outline range have none.
TEST(OutlineFaces, FoundThroughFontconfigOrAFolder) {
  const struct {
    int id;
    const char* file;
  } cases[] = {
      {2, "LiberationSans-Regular.ttf"},   {3, "LiberationSans-Regular.ttf"},
      {7, "LiberationSans-Italic.ttf"},    {8, "LiberationSans-Bold.ttf"},
      {13, "LiberationSans-BoldItalic.ttf"}, {14, "LiberationSerif-Regular.ttf"},
      {15, "LiberationSerif-Italic.ttf"},  {17, "LiberationSerif-BoldItalic.ttf"},
  };
  auto ends_with = [](const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const std::string found = gemrt::outline_face_file(c.id);
    EXPECT_TRUE(ends_with(found, std::string("/") + c.file)) << found << " (fonts-liberation2, scripts/setup)";
    EXPECT_TRUE(gemrt::outline_available(c.id));
  }
  EXPECT_EQ(gemrt::outline_face_file(1), "");
  EXPECT_EQ(gemrt::outline_face_file(18), "");
  gemrt::set_outline_font_folder("/opt/page/fonts");
  EXPECT_EQ(gemrt::outline_face_file(8), "/opt/page/fonts/LiberationSans-Bold.ttf");
  EXPECT_EQ(gemrt::outline_face_file(14), "/opt/page/fonts/LiberationSerif-Regular.ttf");
  gemrt::set_outline_font_folder("");
  EXPECT_TRUE(ends_with(gemrt::outline_face_file(8), "/LiberationSans-Bold.ttf"));
}

// The system font at its four sizes (GEM's small 6x6 font, 8x8, 8x14 and
// 8x16) and at twice each size (every pixel drawn 2x2), and the choice of a
// font from a workstation's text attributes.
#include "runtime/vdi/font.h"

#include <algorithm>
#include <cmath>

#include "runtime/vdi/font_data.h"

namespace gemrt {

// One size of the system font. Distances are from the baseline; the 6x6,
// 8x8 and 8x16 values are those of GEM's own system fonts, the 8x14 ones
// follow the console font's glyphs.
struct SystemSize {
  int columns, rows;
  int char_width;  // the widest character
  int top, ascent, half, descent, bottom;
  int underline_row;  // from the top of the cell
};

namespace {

constexpr SystemSize kSizes[] = {
    {6, 6, 5, 4, 4, 3, 1, 1, 5},
    {8, 8, 7, 6, 6, 4, 1, 1, 7},
    {8, 14, 7, 11, 8, 5, 2, 2, 13},
    {8, 16, 7, 13, 11, 8, 2, 2, 15},
};
constexpr int kSizeCount = 4;
constexpr int kSmall = 0, k8x8 = 1, k8x14 = 2, k8x16 = 3;

int screen_lines(const Workstation& ws) { return ws.max_y + 1; }

// The standard size of a screen: 8x16 from 400 lines, 8x14 from 350, else 8x8.
int default_size(const Workstation& ws) {
  const int lines = screen_lines(ws);
  return lines >= 400 ? k8x16 : lines >= 350 ? k8x14 : k8x8;
}

// The 10-point size: the 8x14 on the screens it is standard on, else the 8x16.
int ten_point_size(const Workstation& ws) { return default_size(ws) == k8x14 ? k8x14 : k8x16; }

// The point sizes of the system font, as its font headers give them: the
// 6x6 is 8 points, the 8x8 9 and the 8-wide standard font 10; a doubled size
// is twice that.
int points_of(int size, int scale) { return (size == kSmall ? 8 : size == k8x8 ? 9 : 10) * scale; }

const EmbeddedFont* embedded(int rows) {
  for (int i = 0; i < kEmbeddedSystemFontCount; ++i)
    if (kEmbeddedSystemFonts[i].height == rows && kEmbeddedSystemFonts[i].rows) return &kEmbeddedSystemFonts[i];
  return nullptr;
}

}  // namespace

double pixels_per_point(const Workstation& ws) {
  if (ws.pixel_height_um > 0) return 25400.0 / 72.0 / ws.pixel_height_um;
  return system_pixels_per_point(ws);
}

double system_pixels_per_point(const Workstation& ws) {
  const int lines = screen_lines(ws);
  if (lines >= 400) return 16.0 / 10.0;
  if (lines >= 350) return 14.0 / 10.0;
  return 8.0 / 9.0;
}

TextFont TextFont::system_size(int size, int scale) {
  TextFont f;
  f.system_ = &kSizes[size];
  f.scale_ = scale;
  const SystemSize& s = kSizes[size];
  // Every distance from the baseline doubles; the reference lines lie on
  // the lower row of each doubled pair, so capitals still stand on the
  // baseline row.
  f.metrics_ = {s.char_width * scale, s.top * scale, s.columns * scale, s.rows * scale, points_of(size, scale),
                s.top * scale,        s.ascent * scale, s.half * scale, s.descent * scale, s.bottom * scale};
  return f;
}

TextFont TextFont::system_default(const Workstation& ws) { return system_size(default_size(ws), 1); }

// Of the four sizes and their doubles, the largest whose top is not above
// the asked height, else the smallest.
TextFont TextFont::system_by_height(const Workstation&, int height) {
  int pick = kSmall, pick_scale = 1, best = -1;
  for (int scale : {1, 2})
    for (int i = 0; i < kSizeCount; ++i) {
      const int top = kSizes[i].top * scale;
      if (top <= height && top > best) {
        best = top;
        pick = i;
        pick_scale = scale;
      }
    }
  return system_size(pick, pick_scale);
}

// Of the 8, 9 and 10 point sizes and their doubles, the largest not above
// the asked points, else the smallest.
TextFont TextFont::system_by_point(const Workstation& ws, int point) {
  const int sizes[3] = {kSmall, k8x8, ten_point_size(ws)};
  int pick = kSmall, pick_scale = 1, best = -1;
  for (int scale : {1, 2})
    for (int i : sizes) {
      const int points = points_of(i, scale);
      if (points <= point && points > best) {
        best = points;
        pick = i;
        pick_scale = scale;
      }
    }
  return system_size(pick, pick_scale);
}

TextFont TextFont::for_workstation(const Workstation& ws) {
  if (ws.text_font != 1) {
    if (FontSource* source = outline_source(ws.text_font)) {
      const double px_per_point = pixels_per_point(ws);
      const TextFont chosen = ws.text_point > 0 ? outline_font_by_point(source, ws.text_point, px_per_point)
                                                : outline_font_by_top(source, ws.text_height, px_per_point);
      if (ws.text_em > 0) return outline_font_at_em(source, chosen.metrics().points, ws.text_em, px_per_point);
      return chosen;
    }
  }
  return ws.text_point > 0 ? system_by_point(ws, ws.text_point) : system_by_height(ws, ws.text_height);
}

FaceNames TextFont::names() const { return outline_ ? outline_names(outline_) : FaceNames{}; }

int TextFont::advance(uint8_t ch) const {
  if (outline_) return outline_advance(outline_, ppem_, ch);
  return metrics_.cell_width;
}

void TextFont::draw(TextImage& image, int pen_x, uint8_t ch) const {
  if (outline_) {
    outline_draw(outline_, ppem_, metrics_.top, image, pen_x, ch);
    return;
  }
  const EmbeddedFont* font = system_ ? embedded(system_->rows) : nullptr;
  if (!font) return;
  const uint8_t* rows = font->rows + static_cast<size_t>(ch) * font->height;
  for (int r = 0; r < font->height; ++r)
    for (int b = 0; b < font->width && b < 8; ++b)
      if (rows[r] & (0x80 >> b))
        for (int dy = 0; dy < scale_; ++dy)
          for (int dx = 0; dx < scale_; ++dx) image.set(pen_x + b * scale_ + dx, r * scale_ + dy);
}

int TextFont::baseline_row() const { return system_ ? (system_->top + 1) * scale_ - 1 : metrics_.top; }

int TextFont::thicken() const {
  return outline_ ? std::max(1, metrics_.top / 12) : scale_;
}

// The small font slants 3 pixels over its 6 rows, the others 1 in 2 rows.
uint16_t TextFont::skew_mask() const { return system_ && system_->rows == 6 ? 0xAAAA : 0x5555; }

int TextFont::underline_row() const {
  if (system_) return system_->underline_row * scale_;
  return std::min(metrics_.cell_height - 1, metrics_.top + std::max(1, metrics_.descent / 2));
}

int TextFont::underline_size() const {
  return outline_ ? std::max(1, metrics_.top / 14) : scale_;
}

}  // namespace gemrt

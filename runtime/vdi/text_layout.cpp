// Laying out a string: glyphs side by side in their cells, then the effects
// in GEM's order (thicken and lighten, skew, outline, underline), then the
// alignment and the quarter-turn rotation.
#include <algorithm>
#include <cstdlib>

#include "runtime/vdi/font_layout.h"

namespace gemrt {

namespace {

constexpr long long kLargestTextImage = 1LL << 26;  // pixels

// Each set pixel smears `amount` pixels to its right; one pass a row.
void thicken(TextImage& img, int amount) {
  for (int y = 0; y < img.height; ++y) {
    uint8_t* row = img.px.data() + static_cast<size_t>(y) * img.width;
    int since = amount + 1;  // columns since the last set pixel of the glyphs
    for (int x = 0; x < img.width; ++x) {
      if (row[x]) {
        since = 0;
      } else if (++since <= amount) {
        row[x] = 1;
      }
    }
  }
}

// The lighten mask 5555 rotated one bit per row: a checkerboard, counted
// from the string's first column (`column0` is the image's).
void lighten(TextImage& img, int column0) {
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (((x + column0 + y) & 1) == 0) img.px[static_cast<size_t>(y) * img.width + x] = 0;
}

// Rows move right progressively upward: the skew mask is rotated left once
// per row from the bottom row up, and each 1 rotated out moves that row and
// all rows above it one more pixel right.
std::vector<int> skew_offsets(int height, uint16_t mask) {
  std::vector<int> shift(height > 0 ? height : 0, 0);
  int total = 0;
  for (int row = height - 1; row >= 0; --row) {
    const bool out = (mask & 0x8000) != 0;
    mask = static_cast<uint16_t>(mask << 1 | (out ? 1 : 0));
    if (out) ++total;
    shift[row] = total;
  }
  return shift;
}

TextImage skew(const TextImage& img, const std::vector<int>& shift) {
  TextImage out;
  out.resize(img.width + (shift.empty() ? 0 : shift[0]), img.height);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.get(x, y)) out.set(x + shift[y], y);
  return out;
}

// Hollow letters: a pixel is set where the glyph is clear and one of its
// eight neighbours is set; the image grows one pixel on every side.
TextImage outline(const TextImage& img) {
  TextImage out;
  out.resize(img.width + 2, img.height + 2);
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x) {
      if (img.get(x - 1, y - 1)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = img.get(x - 1 + dx, y - 1 + dy);
      if (near) out.set(x, y);
    }
  return out;
}

}  // namespace

int effect_advance(const TextFont& font, int effects) {
  // Proportional faces advance by the bold smear too; the monospaced system
  // font keeps its cells.
  return (effects & kEffectBold) && !font.system() ? font.thicken() : 0;
}

TextLayout text_geometry(const TextFont& font, const std::vector<uint8_t>& chars, int effects,
                         const std::vector<int>& extra) {
  TextLayout out;
  const TextMetrics& m = font.metrics();
  const int bold_advance = effect_advance(font, effects);
  out.pen.resize(chars.size());
  int width = 0;
  for (size_t i = 0; i < chars.size(); ++i) {
    out.pen[i] = width;
    int step = font.advance(chars[i]) + bold_advance + (i < extra.size() ? extra[i] : 0);
    width = std::max(0, width + step);
  }
  out.advance_width = width;
  out.width = width;
  out.height = m.cell_height;
  out.baseline_row = font.baseline_row();
  if (effects & kEffectSkew) {
    const std::vector<int> shift = skew_offsets(m.cell_height, font.skew_mask());
    if (!shift.empty()) out.width += shift[0];
    if (out.baseline_row >= 0 && out.baseline_row < static_cast<int>(shift.size()))
      out.origin_x = shift[out.baseline_row];
  }
  if (effects & kEffectOutline) {
    out.width += 2;
    out.height += 2;
    out.origin_x += 1;
    out.baseline_row += 1;
  }
  return out;
}

TextLayout layout_text(const TextFont& font, const std::vector<uint8_t>& chars, int effects,
                       const std::vector<int>& extra, const TextWindow* window) {
  TextLayout out = text_geometry(font, chars, effects, extra);
  const TextMetrics& m = font.metrics();
  const bool bold = effects & kEffectBold;
  const int smear = bold ? font.thicken() : 0;
  const std::vector<int> shift =
      (effects & kEffectSkew) ? skew_offsets(m.cell_height, font.skew_mask()) : std::vector<int>{};
  const int most_shift = shift.empty() ? 0 : shift[0];
  // The glyphs' columns that make the columns asked for: the outline looks
  // one column to each side, the skew up to its largest shift left, the
  // smear `smear` columns left. Everything is made in the string's own
  // columns from `first` on.
  int first = 0, end = out.advance_width;
  if (window) {
    const int margin = smear + most_shift + 2;
    first = std::max(0, window->first - margin);
    end = std::min(out.advance_width, std::max(first, window->last + 1));
  }
  const int columns = std::max(0, end - first);
  // A string too large to draw sensibly (far beyond any screen) draws nothing.
  if (static_cast<long long>(columns) * (m.cell_height + 2) > kLargestTextImage) {
    out.image.resize(0, 0);
    return out;
  }
  out.first_column = first;
  out.image.resize(columns, m.cell_height);
  // A glyph may reach beyond its cell by about a cell either way.
  const int reach = m.cell_width + m.cell_height;
  for (size_t i = 0; i < chars.size(); ++i) {
    const int pen = out.pen[i];
    if (pen + reach < first || pen - reach >= end) continue;
    font.draw(out.image, pen - first, chars[i]);
  }
  if (bold) thicken(out.image, smear);
  if (effects & kEffectLight) lighten(out.image, first);
  if (effects & kEffectSkew) out.image = skew(out.image, shift);
  int underline_row = font.underline_row();
  if (effects & kEffectOutline) {
    // The image grows a column to the left: its first column is the
    // finished string's column `first` still.
    out.image = outline(out.image);
    underline_row += 1;
  }
  if (effects & kEffectUnderline) {
    for (int k = 0; k < font.underline_size(); ++k) {
      const int y = std::min(underline_row + k, out.image.height - 1);
      for (int x = 0; x < out.image.width; ++x)
        if (!(effects & kEffectLight) || ((x + first + y) & 1)) out.image.set(x, y);
    }
  }
  return out;
}

void reference_point(const TextLayout& layout, const TextMetrics& m, int h_align, int v_align,
                     int& ref_x, int& ref_y) {
  const int w = layout.width;
  ref_x = h_align == 1 ? w / 2 : h_align == 2 ? w : layout.origin_x;
  const int b = layout.baseline_row;
  switch (v_align) {
    case 1: ref_y = b - m.half; break;
    case 2: ref_y = b - m.ascent; break;
    case 3: ref_y = b + m.bottom; break;
    case 4: ref_y = b + m.descent; break;
    case 5: ref_y = b - m.top; break;
    default: ref_y = b; break;
  }
}

void rotated_origin(int angle, int w, int h, int ref_x, int ref_y, int x, int y, int& left, int& top) {
  switch (angle) {
    case 900:
      left = x - ref_y;
      top = y - (w - 1) + ref_x;
      break;
    case 1800:
      left = x - (w - 1) + ref_x;
      top = y - (h - 1) + ref_y;
      break;
    case 2700:
      left = x - (h - 1) + ref_y;
      top = y - ref_x;
      break;
    default:
      left = x - ref_x;
      top = y - ref_y;
      break;
  }
}

TextImage rotate_image(const TextImage& img, int angle, int ref_x, int ref_y, int x, int y, int& left,
                       int& top) {
  const int w = img.width, h = img.height;
  TextImage out;
  switch (angle) {
    case 900:  // the baseline runs up the screen
      out.resize(h, w);
      for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
          if (img.get(u, v)) out.set(v, w - 1 - u);
      left = x - ref_y;
      top = y - (w - 1) + ref_x;
      return out;
    case 1800:
      out.resize(w, h);
      for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
          if (img.get(u, v)) out.set(w - 1 - u, h - 1 - v);
      left = x - (w - 1) + ref_x;
      top = y - (h - 1) + ref_y;
      return out;
    case 2700:  // the baseline runs down the screen
      out.resize(h, w);
      for (int v = 0; v < h; ++v)
        for (int u = 0; u < w; ++u)
          if (img.get(u, v)) out.set(h - 1 - v, u);
      left = x - (h - 1) + ref_y;
      top = y - ref_x;
      return out;
    default:
      left = x - ref_x;
      top = y - ref_y;
      return img;
  }
}

// The difference D between the asked length and the natural width (the
// advances with what the effects add to them, so that bold text lands on its
// length too) goes, when the string is stretched, evenly over every gap
// between characters when character spacing is allowed (the spaces are gaps
// like the others: GEM spaces the letters as well as the words), else over
// the spaces: D div count each, the first |D mod count| one pixel more.
// Squeezing takes from the spaces first, each giving at most half of itself
// (and keeping two pixels) so that the words stay apart, then from the gaps
// after the other characters; a squeeze beyond that is not made.
std::vector<int> justify_spacing(const TextFont& font, const std::vector<uint8_t>& chars, int length,
                                 bool word_spacing, bool char_spacing, int effects) {
  const int n = static_cast<int>(chars.size());
  std::vector<int> extra(chars.size(), 0);
  if (n == 0 || (!word_spacing && !char_spacing)) return extra;
  const int added = effect_advance(font, effects);
  int natural = 0;
  for (uint8_t c : chars) natural += font.advance(c) + added;
  int d = length - natural;
  // Small spaces of outline faces keep two pixels at least.
  const int space = font.advance(' ');
  const int most_a_space_gives = std::max(0, std::min(space / 2, space - 2));
  // Hands out `amount` over the chosen characters: amount div count each, the
  // first |amount mod count| one more.
  auto spread = [&](int amount, const std::vector<int>& to) {
    if (to.empty() || amount == 0) return;
    const int count = static_cast<int>(to.size());
    const int per = amount / count;
    int remainder = amount - per * count;
    const int sign = amount < 0 ? -1 : 1;
    for (int i : to) {
      int add = per;
      if (remainder != 0) {
        add += sign;
        remainder -= sign;
      }
      extra[i] += add;
    }
  };
  if (d > 0 && char_spacing && n > 1) {
    std::vector<int> gaps;
    for (int i = 0; i + 1 < n; ++i) gaps.push_back(i);
    spread(d, gaps);
    return extra;
  }
  std::vector<int> spaces;
  for (int i = 0; i < n; ++i)
    if (chars[i] == ' ') spaces.push_back(i);
  if (word_spacing && !spaces.empty()) {
    const int count = static_cast<int>(spaces.size());
    int give = d;
    if (char_spacing) give = std::max(d / count, -most_a_space_gives) * count;
    give = std::max(give, -most_a_space_gives * count);
    spread(give, spaces);
    d -= give;
  }
  if (char_spacing && n > 1 && d != 0) {
    // Squeezing takes only from the characters that are not spaces.
    std::vector<int> gaps;
    for (int i = 0; i + 1 < n; ++i)
      if (chars[i] != ' ') gaps.push_back(i);
    spread(d, gaps);
  }
  // A squeeze never runs the pen backwards, nor closes a word gap.
  for (int i = 0; i < n; ++i)
    extra[i] = std::max(extra[i], chars[i] == ' ' ? -most_a_space_gives : -font.advance(chars[i]));
  return extra;
}

}  // namespace gemrt

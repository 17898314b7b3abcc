// A string laid out in a face with the text effects applied, not yet
// aligned or rotated: the image covers the whole character cells (what the
// replace mode paints), and the reference lines are rows of it.
#pragma once
#include <cstdint>
#include <vector>

#include "runtime/vdi/font.h"

namespace gemrt {

constexpr int kEffectBold = 1, kEffectLight = 2, kEffectSkew = 4, kEffectUnderline = 8,
              kEffectOutline = 16, kEffectShadow = 32;
constexpr int kEffectsSupported = 0x1F;  // everything but the shadow

struct TextLayout {
  // The finished string is `width` by `height` pixels; `image` holds its
  // columns from `first_column` on (all of them unless a window was asked).
  TextImage image;
  int width = 0, height = 0;
  int first_column = 0;
  int origin_x = 0;      // column of the string's left reference
  int baseline_row = 0;  // row of the baseline
  // Where each character's cell starts and where the pen ends, in image
  // columns from the left edge of the first cell (before the effects).
  std::vector<int> pen;
  int advance_width = 0;
};

// The columns of a finished string that can be seen, first to last.
struct TextWindow {
  int first = 0, last = -1;
};

// `extra` (may be empty) adds pixels after each character (justification).
// With a window the pixels are made for the columns in it alone (and a
// margin that the clip leaves out), so that the work is that of what can be
// seen however long the string is.
TextLayout layout_text(const TextFont& font, const std::vector<uint8_t>& chars, int effects,
                       const std::vector<int>& extra, const TextWindow* window = nullptr);
// The size, reference lines and pens of the string, without its pixels.
TextLayout text_geometry(const TextFont& font, const std::vector<uint8_t>& chars, int effects,
                         const std::vector<int>& extra);

// The image position of the reference point for an alignment (horizontal
// 0 left, 1 centre, 2 right; vertical 0 baseline, 1 half, 2 ascent,
// 3 bottom, 4 descent, 5 top).
void reference_point(const TextLayout& layout, const TextMetrics& m, int h_align, int v_align,
                     int& ref_x, int& ref_y);

// Turns the image by a quarter-turn angle (0, 900, 1800, 2700, counter-
// clockwise) and gives where its top-left pixel lands when the reference
// point (ref_x, ref_y) is put at (x, y).
TextImage rotate_image(const TextImage& image, int angle, int ref_x, int ref_y, int x, int y,
                       int& left, int& top);
// Where the top-left pixel of a w by h image lands, turned by `angle`, when
// the reference point (ref_x, ref_y) is put at (x, y).
void rotated_origin(int angle, int w, int h, int ref_x, int ref_y, int x, int y, int& left, int& top);

// What the effects add to every character's advance (bold in proportional
// faces).
int effect_advance(const TextFont& font, int effects);

// The extra pixels after each character that stretch (or squeeze) a string
// drawn with `effects` to `length`, by word and/or character spacing.
std::vector<int> justify_spacing(const TextFont& font, const std::vector<uint8_t>& chars, int length,
                                 bool word_spacing, bool char_spacing, int effects = 0);

}  // namespace gemrt

// Text faces at a size: the system font (font 1, the embedded bitmaps) and
// outline faces through FreeType for the other font ids. A TextFont draws
// glyphs into a TextImage, one byte per pixel, row 0 the top of the cell.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/vdi/workstation.h"

namespace gemrt {

// What vst_height and vst_point return, and the reference lines of the face
// as distances from the baseline (all positive), as the alignment uses them.
struct TextMetrics {
  int char_width = 0, char_height = 0, cell_width = 0, cell_height = 0;
  int points = 0;  // the nominal point size
  int top = 0, ascent = 0, half = 0, descent = 0, bottom = 0;
};

struct TextImage {
  int width = 0, height = 0;
  std::vector<uint8_t> px;  // width * height, 1 where the glyph is set
  void resize(int w, int h) {
    width = w < 0 ? 0 : w;
    height = h < 0 ? 0 : h;
    px.assign(static_cast<size_t>(width) * height, 0);
  }
  bool get(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && px[static_cast<size_t>(y) * width + x];
  }
  void set(int x, int y) {
    if (x >= 0 && y >= 0 && x < width && y < height) px[static_cast<size_t>(y) * width + x] = 1;
  }
};

struct FontSource;  // an outline face file (font_outline.cpp)

// How a face is named to programs that draw text by name (the SVG
// workstation): the family of an outline face file and its style; the
// system font has no family of its own and is monospaced.
struct FaceNames {
  std::string family;  // empty for the system font
  bool bold = false, italic = false, condensed = false;
};

class TextFont {
 public:
  const TextMetrics& metrics() const { return metrics_; }
  bool system() const { return system_ != nullptr || outline_ == nullptr; }
  bool usable() const { return system_ != nullptr || outline_ != nullptr; }
  // The row of the baseline in the cell (row 0 at the top of the cell).
  int baseline_row() const;
  int advance(uint8_t ch) const;
  // Draws one character with the left edge of its cell at pen_x.
  void draw(TextImage& image, int pen_x, uint8_t ch) const;
  // Effect parameters: bold smear, skew mask, underline row from the top.
  int thicken() const;
  uint16_t skew_mask() const;
  int underline_row() const;
  int underline_size() const;
  // The outline face's size in pixels per em (0 for the system font) and
  // its names.
  int pixels_per_em() const { return outline_ ? ppem_ : 0; }
  FaceNames names() const;

  // The font a workstation's text attributes select: its font id and the
  // size asked by vst_height (text_height) or vst_point (text_point > 0).
  static TextFont for_workstation(const Workstation& ws);
  static TextFont system_by_height(const Workstation& ws, int height);
  static TextFont system_by_point(const Workstation& ws, int point);
  static TextFont system_default(const Workstation& ws);
  // One of the four system font sizes (0 6x6, 1 8x8, 2 8x14, 3 8x16), drawn
  // at scale 1 or 2 (each pixel 2x2).
  static TextFont system_size(int size, int scale);

 private:
  friend TextFont outline_font(FontSource* source, int pixels_per_em, const TextMetrics& m);
  const struct SystemSize* system_ = nullptr;
  FontSource* outline_ = nullptr;
  int scale_ = 1;  // the system font drawn doubled when 2
  int ppem_ = 0;
  TextMetrics metrics_;
};

// Whether a font id can be drawn with an outline face on this machine (its
// face file is there): the ids 2 to 17; font 1 is the system font and
// always false.
bool outline_available(int font_id);
constexpr int kFirstOutlineFace = 2, kLastOutlineFace = 17;
// The number of faces vst_font selects: the system face and the outline
// faces available.
int text_face_count();
// The outline face of a font id, or nullptr.
FontSource* outline_source(int font_id);
// Outline faces come in the sizes of GEM's screen fonts (`outline_sizes`:
// 8, 10, 12, 14, 18, 24, 28, 36, 48 and 72 points, a size of k points being
// k points to the em on the screen, in whole pixels not above that), and the calls choose among them as GEM
// does: by height the largest size whose top (baseline to the top of the
// cell) is not above the request, by points the largest size not above it;
// the smallest size when none is. `px_per_point` sets the screen's points.
int outline_sizes(const int*& points);
TextFont outline_font_at_points(FontSource* source, int points, double px_per_point);
// The size of `points` drawn at `pixels_per_em` (vst_em), still reported as
// that size.
TextFont outline_font_at_em(FontSource* source, int points, int pixels_per_em, double px_per_point);
TextFont outline_font_by_top(FontSource* source, int top, double px_per_point);
TextFont outline_font_by_point(FontSource* source, int point, double px_per_point);
// Pixels per point of the outline faces: a point is 1/72 inch on a screen
// whose pixels have the workstation's size.
double pixels_per_point(const Workstation& ws);
// Pixels per point where the workstation's pixel size is unknown: the
// screen's standard 10-point font (8x16, 8x14, or the 9-point 8x8 on
// smaller screens) at its height.
double system_pixels_per_point(const Workstation& ws);

// The outline side of TextFont (font_outline.cpp).
TextFont outline_font(FontSource* source, int pixels_per_em, const TextMetrics& m);
FaceNames outline_names(FontSource* source);
int outline_advance(FontSource* source, int pixels_per_em, uint8_t ch);
void outline_draw(FontSource* source, int pixels_per_em, int baseline_row, TextImage& image,
                  int pen_x, uint8_t ch);

}  // namespace gemrt

// Outline faces through FreeType for the font ids beyond the system font,
// from the files font_files.cpp finds. Other ids name no face here:
// vst_font gives the system font for them. Every face file is opened here,
// once, when a text first needs it. Glyphs are rendered monochrome, so that
// writing modes and XOR work on whole pixels.
#include <ft2build.h>
#include FT_FREETYPE_H
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "runtime/vdi/cache_record.h"
#include "runtime/vdi/face_width_cache.h"
#include "runtime/vdi/font.h"
#include "runtime/vdi/font_cp437.h"
#include "runtime/vdi/font_files.h"
#include "runtime/vdi/loaded_libraries.h"

namespace gemrt {

namespace {

constexpr int kLargestTop = 512;  // larger requests are drawn at this size
constexpr size_t kGlyphCacheBytes = 32u << 20;  // rendered glyphs kept per face

struct Glyph {
  int left = 0, top = 0, width = 0, rows = 0, advance = 0;
  std::vector<uint8_t> px;
};

}  // namespace

struct FontSource {
  FT_Face face = nullptr;
  std::string file;
  std::map<int, TextMetrics> metrics;                 // by pixels per em
  std::map<std::pair<int, int>, Glyph> glyphs;       // by (pixels per em, character)
  size_t glyph_bytes = 0;                             // pixels held in `glyphs`
  int ppem = 0;                                       // the size the face is set to
};

namespace {

FT_Library library() {
  static FT_Library lib = nullptr;
  static bool tried = false;
  if (!tried) {
    tried = true;
    if (!freetype_load(nullptr) || FT_Init_FreeType(&lib) != 0) lib = nullptr;
  }
  return lib;
}

FontSource* open_face(const std::string& file) {
  static std::map<std::string, std::unique_ptr<FontSource>> opened;
  auto it = opened.find(file);
  if (it != opened.end()) return it->second.get();
  std::unique_ptr<FontSource> source;
  if (FT_Library lib = library()) {
    FT_Face face = nullptr;
    if (!file.empty() && FT_New_Face(lib, file.c_str(), 0, &face) == 0) {
      if (FT_IS_SCALABLE(face)) {
        source = std::make_unique<FontSource>();
        source->face = face;
        source->file = file;
      } else {
        FT_Done_Face(face);
      }
    }
  }
  FontSource* result = source.get();
  opened.emplace(file, std::move(source));
  return result;
}

// A size asked again is kept: setting it anew runs the face's size program
// again, for every glyph.
bool set_size(FontSource* s, int ppem) {
  if (s->ppem == ppem) return true;
  s->ppem = 0;
  if (FT_Set_Pixel_Sizes(s->face, 0, ppem) != 0) return false;
  s->ppem = ppem;
  return true;
}

FT_UInt glyph_index(FontSource* s, uint8_t ch) {
  FT_UInt g = FT_Get_Char_Index(s->face, kCp437ToUnicode[ch]);
  if (g == 0 && ch != ' ' && ch != 0) g = FT_Get_Char_Index(s->face, '?');
  return g;
}

const Glyph& glyph(FontSource* s, int ppem, uint8_t ch) {
  auto key = std::make_pair(ppem, static_cast<int>(ch));
  auto it = s->glyphs.find(key);
  if (it != s->glyphs.end()) return it->second;
  if (s->glyph_bytes > kGlyphCacheBytes) {
    s->glyphs.clear();
    s->glyph_bytes = 0;
  }
  Glyph g;
  if (set_size(s, ppem) &&
      FT_Load_Glyph(s->face, glyph_index(s, ch), FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) == 0) {
    FT_GlyphSlot slot = s->face->glyph;
    g.advance = static_cast<int>((slot->advance.x + 32) >> 6);
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode == FT_PIXEL_MODE_MONO && bm.buffer) {
      g.left = slot->bitmap_left;
      g.top = slot->bitmap_top;
      g.width = static_cast<int>(bm.width);
      g.rows = static_cast<int>(bm.rows);
      g.px.assign(static_cast<size_t>(g.width) * g.rows, 0);
      const int pitch = bm.pitch;
      for (int y = 0; y < g.rows; ++y) {
        const unsigned char* row = pitch >= 0 ? bm.buffer + static_cast<size_t>(y) * pitch
                                              : bm.buffer + static_cast<size_t>(g.rows - 1 - y) * -pitch;
        for (int x = 0; x < g.width; ++x)
          if (row[x >> 3] & (0x80 >> (x & 7))) g.px[static_cast<size_t>(y) * g.width + x] = 1;
      }
    }
  }
  s->glyph_bytes += g.px.size() + sizeof(Glyph);
  return s->glyphs.emplace(key, std::move(g)).first->second;
}

// As in GEM's fonts the baseline is a row of the cell, the lowest row of
// the capitals: `top` rows of the ascender lie above it, `bottom` below.
// The face's size metrics give both, without a glyph.
void rows_of(FontSource* s, int ppem, int& top, int& bottom) {
  if (set_size(s, ppem)) {
    const FT_Size_Metrics& sm = s->face->size->metrics;
    top = std::max(1, static_cast<int>((sm.ascender + 63) >> 6) - 1);
    bottom = std::max(0, static_cast<int>((-sm.descender + 63) >> 6));
  } else {
    top = std::max(1, ppem * 3 / 4);
    bottom = ppem / 4;
  }
}

// The widths measured in earlier runs (face_width_cache.h), kept for the
// next at the end of this one. They rest on FreeType's version and on the
// properties its environment sets (the hinting interpreter among them).
FaceWidthRecord& known_widths() {
  static FaceWidthRecord* record = [] {
    FT_Int major = 0, minor = 0, patch = 0;
    if (FT_Library lib = library()) FT_Library_Version(lib, &major, &minor, &patch);
    const char* properties = std::getenv("FREETYPE_PROPERTIES");
    std::string settings = "FreeType " + std::to_string(major) + "." + std::to_string(minor) + "." +
                           std::to_string(patch) + " monochrome;" + (properties ? properties : "");
    auto* made = new FaceWidthRecord(cache_record_path("face-widths"), settings);
    std::atexit([] { known_widths().save(); });
    return made;
  }();
  return *record;
}

TextMetrics measure(FontSource* s, int ppem, double px_per_point) {
  auto it = s->metrics.find(ppem);
  if (it != s->metrics.end()) return it->second;
  TextMetrics m;
  rows_of(s, ppem, m.top, m.bottom);
  m.descent = m.bottom;
  const Glyph& cap = glyph(s, ppem, 'H');
  const Glyph& small = glyph(s, ppem, 'x');
  m.ascent = std::clamp(cap.rows ? cap.top - 1 : m.top, 0, m.top);
  m.half = std::clamp(small.rows ? small.top - 1 : m.top / 2, 0, m.top);
  FaceWidths widths;
  if (!known_widths().find(s->file, ppem, widths)) {
    for (int c = 32; c < 127; ++c) {
      const Glyph& g = glyph(s, ppem, static_cast<uint8_t>(c));
      widths.cell_width = std::max(widths.cell_width, g.advance);
      widths.char_width = std::max(widths.char_width, g.width);
    }
    known_widths().add(s->file, ppem, widths);
  }
  m.cell_width = widths.cell_width;
  m.char_width = widths.char_width;
  m.char_height = m.top;
  m.cell_height = m.top + m.bottom + 1;
  m.points = static_cast<int>(std::lround(m.cell_height / px_per_point));
  s->metrics.emplace(ppem, m);
  return m;
}

}  // namespace

TextFont outline_font(FontSource* source, int pixels_per_em, const TextMetrics& m) {
  TextFont f;
  f.outline_ = source;
  f.ppem_ = pixels_per_em;
  f.metrics_ = m;
  return f;
}

FaceNames outline_names(FontSource* source) {
  FaceNames n;
  const FT_Face face = source->face;
  if (face->family_name) n.family = face->family_name;
  n.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
  n.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  n.condensed = face->style_name && std::string(face->style_name).find("Condensed") != std::string::npos;
  return n;
}

bool outline_available(int font_id) { return outline_source(font_id) != nullptr; }

int text_face_count() {
  // Counted by the files found, not opened: every workstation asks this as it
  // opens, most pictures before any text, and a face is opened at the first
  // text that needs it.
  int faces = 1;
  for (int id = kFirstOutlineFace; id <= kLastOutlineFace; ++id) {
    const std::string file = outline_face_file(id);
    faces += !file.empty() && ::access(file.c_str(), R_OK) == 0;
  }
  return faces;
}

FontSource* outline_source(int font_id) {
  if (font_id < kFirstOutlineFace || font_id > kLastOutlineFace) return nullptr;
  return open_face(outline_face_file(font_id));
}

int outline_sizes(const int*& points) {
  // The sizes of GEM's Swiss and Dutch screen fonts.
  static const int kPoints[] = {8, 10, 12, 14, 18, 24, 28, 36, 48, 72};
  points = kPoints;
  return static_cast<int>(sizeof kPoints / sizeof kPoints[0]);
}

namespace {

// A size of k points is k points to the em on this screen, in whole pixels
// not above that, as a bitmap face of that size is cut.
int ppem_at_points(int points, double px_per_point) {
  return std::clamp(static_cast<int>(std::floor(points * px_per_point + 1e-6)), 1, kLargestTop);
}

}  // namespace

TextFont outline_font_at_points(FontSource* source, int points, double px_per_point) {
  return outline_font_at_em(source, points, ppem_at_points(points, px_per_point), px_per_point);
}

TextFont outline_font_at_em(FontSource* source, int points, int pixels_per_em, double px_per_point) {
  const int ppem = std::clamp(pixels_per_em, 1, kLargestTop);
  TextMetrics m = measure(source, ppem, px_per_point);
  m.points = points;
  return outline_font(source, ppem, m);
}

TextFont outline_font_by_top(FontSource* source, int top, double px_per_point) {
  // The sizes are told apart by their top rows alone; only the one taken is
  // measured, which renders every glyph of it for the cell's width.
  const int* points;
  const int count = outline_sizes(points);
  int pick = points[0];
  for (int i = 1; i < count; ++i) {
    int rows_above = 0, rows_below = 0;
    rows_of(source, ppem_at_points(points[i], px_per_point), rows_above, rows_below);
    if (rows_above > top) break;
    pick = points[i];
  }
  return outline_font_at_points(source, pick, px_per_point);
}

TextFont outline_font_by_point(FontSource* source, int point, double px_per_point) {
  const int* points;
  const int count = outline_sizes(points);
  int pick = points[0];
  for (int i = 0; i < count && points[i] <= point; ++i) pick = points[i];
  return outline_font_at_points(source, pick, px_per_point);
}

int outline_advance(FontSource* source, int pixels_per_em, uint8_t ch) {
  return glyph(source, pixels_per_em, ch).advance;
}

void outline_draw(FontSource* source, int pixels_per_em, int baseline_row, TextImage& image, int pen_x,
                  uint8_t ch) {
  const Glyph& g = glyph(source, pixels_per_em, ch);
  const int x0 = pen_x + g.left, y0 = baseline_row + 1 - g.top;
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.width; ++x)
      if (g.px[static_cast<size_t>(y) * g.width + x]) image.set(x0 + x, y0 + y);
}

}  // namespace gemrt

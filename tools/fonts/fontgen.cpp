// Build-time tool: turns console fonts (PSF1 or PSF2, gzip-compressed) into a
// C++ source with the system font bitmaps in the PC character set.
//
//   gemkit_fontgen OUTPUT.cpp FONT.psf.gz...
//
// Every glyph of the character set is looked up through the font's Unicode
// table; a character the font lacks is drawn with the font's replacement
// glyph (or '?'). Fonts of 14 and more rows place their capitals two or three
// rows above the cell bottom; glyphs whose bottom row is empty are moved one
// row down so that the baseline comes closer to where GEM's own fonts have it.
// Codes 1 to 8 get GEM's own symbols (gem_glyphs.h) in place of the PC ones.
//
// A fourth face, GEM's small 6x6 font, is made here too: the printable ASCII
// characters and GEM's symbols are drawn for it by hand, the rest of the
// character set is the 8x8 font reduced to the smaller cell.
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "runtime/vdi/font_cp437.h"
#include "tools/fonts/gem_glyphs.h"

namespace {

struct Font {
  int width = 0, height = 0, glyph_count = 0, bytes_per_row = 0;
  std::vector<uint8_t> bitmaps;        // glyph_count * height * bytes_per_row
  std::map<uint32_t, int> by_unicode;  // first glyph for each code point
};

bool read_gzip(const char* path, std::vector<uint8_t>& out, std::string& error) {
  gzFile f = gzopen(path, "rb");
  if (!f) {
    error = "cannot open";
    return false;
  }
  uint8_t buffer[16384];
  for (;;) {
    int n = gzread(f, buffer, sizeof buffer);
    if (n < 0) {
      error = "not a readable gzip file";
      gzclose(f);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buffer, buffer + n);
    if (out.size() > (1u << 24)) {
      error = "too large for a console font";
      gzclose(f);
      return false;
    }
  }
  gzclose(f);
  return true;
}

uint32_t le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }

// PSF1: 36 04 mode charsize; 256 or 512 glyphs of 8 x charsize; a Unicode
// table of 16-bit words per glyph (FFFE starts a sequence, FFFF ends).
bool parse_psf1(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  const int mode = d[2], size = d[3];
  font.width = 8;
  font.height = size;
  font.bytes_per_row = 1;
  font.glyph_count = (mode & 1) ? 512 : 256;
  const size_t glyph_bytes = size_t(font.glyph_count) * size;
  if (size == 0 || d.size() < 4 + glyph_bytes) {
    error = "glyph data cut short";
    return false;
  }
  font.bitmaps.assign(d.begin() + 4, d.begin() + 4 + glyph_bytes);
  if (!(mode & 2)) {  // no table: the glyphs are in the PC order already
    for (int i = 0; i < 256; ++i) font.by_unicode.emplace(gemrt::kCp437ToUnicode[i], i);
    return true;
  }
  size_t pos = 4 + glyph_bytes;
  int glyph = 0;
  bool in_sequence = false;
  while (pos + 1 < d.size() && glyph < font.glyph_count) {
    const uint16_t v = d[pos] | d[pos + 1] << 8;
    pos += 2;
    if (v == 0xFFFF) {
      ++glyph;
      in_sequence = false;
    } else if (v == 0xFFFE) {
      in_sequence = true;
    } else if (!in_sequence) {
      font.by_unicode.emplace(v, glyph);
    }
  }
  return true;
}

// PSF2: 72 B5 4A 86, then header size, flags, count, bytes per glyph, height,
// width; a UTF-8 Unicode table (FE starts a sequence, FF ends a glyph).
bool parse_psf2(const std::vector<uint8_t>& d, Font& font, std::string& error) {
  if (d.size() < 32) {
    error = "header cut short";
    return false;
  }
  const uint32_t header = le32(&d[8]), flags = le32(&d[12]), count = le32(&d[16]),
                 glyph_size = le32(&d[20]), height = le32(&d[24]), width = le32(&d[28]);
  if (width == 0 || width > 8 || height == 0 || height > 32 || count == 0 || count > 65536 ||
      glyph_size != height * ((width + 7) / 8)) {
    error = "unsupported glyph size (the system font is 8 pixels wide)";
    return false;
  }
  const uint64_t end = uint64_t(header) + uint64_t(count) * glyph_size;
  if (header < 32 || end > d.size()) {
    error = "glyph data cut short";
    return false;
  }
  font.width = 8;
  font.height = int(height);
  font.bytes_per_row = 1;
  font.glyph_count = int(count);
  font.bitmaps.assign(d.begin() + header, d.begin() + end);
  if (!(flags & 1)) {
    for (int i = 0; i < 256 && i < int(count); ++i) font.by_unicode.emplace(gemrt::kCp437ToUnicode[i], i);
    return true;
  }
  size_t pos = size_t(end);
  int glyph = 0;
  bool in_sequence = false;
  while (pos < d.size() && glyph < font.glyph_count) {
    const uint8_t b = d[pos];
    if (b == 0xFF) {
      ++glyph;
      in_sequence = false;
      ++pos;
      continue;
    }
    if (b == 0xFE) {
      in_sequence = true;
      ++pos;
      continue;
    }
    int extra = b < 0x80 ? 0 : (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0 || pos + extra >= d.size()) {
      ++pos;
      continue;
    }
    uint32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = cp << 6 | (d[pos + k] & 0x3F);
    pos += 1 + extra;
    if (!in_sequence) font.by_unicode.emplace(cp, glyph);
  }
  return true;
}

bool load_font(const char* path, Font& font, std::string& error) {
  std::vector<uint8_t> d;
  if (!read_gzip(path, d, error)) return false;
  if (d.size() >= 4 && d[0] == 0x36 && d[1] == 0x04) return parse_psf1(d, font, error);
  if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86)
    return parse_psf2(d, font, error);
  error = "not a PSF console font";
  return false;
}

int lookup(const Font& font, uint32_t cp) {
  auto it = font.by_unicode.find(cp);
  return it == font.by_unicode.end() ? -1 : it->second;
}

// The block elements that the console fonts lack are simple enough to draw
// here; false for any other character.
bool synthesise(uint32_t cp, int height, uint8_t* rows) {
  for (int r = 0; r < height; ++r) {
    switch (cp) {
      case 0x2580: rows[r] = r < height / 2 ? 0xFF : 0x00; break;  // upper half
      case 0x2584: rows[r] = r >= height / 2 ? 0xFF : 0x00; break; // lower half
      case 0x258C: rows[r] = 0xF0; break;                          // left half
      case 0x2590: rows[r] = 0x0F; break;                          // right half
      case 0x2593: rows[r] = r % 2 ? 0x77 : 0xDD; break;           // dark shade
      case 0x25AC: rows[r] = r >= height * 5 / 8 && r < height * 7 / 8 ? 0xFE : 0x00; break;  // black rectangle
      default: return false;
    }
  }
  return true;
}

// The 256 glyphs in PC character set order, `height` bytes each.
std::vector<uint8_t> pc_glyphs(const Font& font, int& missing) {
  int fallback = lookup(font, 0xFFFD);
  if (fallback < 0) fallback = lookup(font, '?');
  if (fallback < 0) fallback = 0;
  const int blank = lookup(font, ' ');
  std::vector<uint8_t> out(size_t(256) * font.height, 0);
  std::vector<bool> drawn_here(256, false);
  missing = 0;
  for (int c = 0; c < 256; ++c) {
    int g = c == 0 ? blank : lookup(font, gemrt::kCp437ToUnicode[c]);
    if (g < 0 && c != 0) {
      if (synthesise(gemrt::kCp437ToUnicode[c], font.height, &out[size_t(c) * font.height])) {
        drawn_here[c] = true;
        continue;
      }
      ++missing;
      g = fallback;
    }
    if (g < 0) continue;
    for (int r = 0; r < font.height; ++r)
      out[size_t(c) * font.height + r] = font.bitmaps[(size_t(g) * font.height + r) * font.bytes_per_row];
  }
  if (font.height >= 14) {
    for (int c = 0; c < 256; ++c) {
      uint8_t* g = &out[size_t(c) * font.height];
      if (drawn_here[c] || g[font.height - 1] != 0) continue;
      for (int r = font.height - 1; r > 0; --r) g[r] = g[r - 1];
      g[0] = 0;
    }
  }
  return out;
}

// Puts hand-drawn pictures over the glyphs of their codes. `skip` rows are
// left out at the top of each picture (the 8x14 cell takes the 8x16 ones).
bool apply_pictures(const fontgen::GemGlyph* pictures, size_t count, int width, int height, int skip,
                    std::vector<uint8_t>& glyphs, std::string& error) {
  for (size_t i = 0; i < count; ++i) {
    const fontgen::GemGlyph& p = pictures[i];
    uint8_t* g = &glyphs[size_t(p.code) * height];
    for (int r = 0; r < height; ++r) {
      const char* row = p.rows[r + skip];
      if (!row || std::strlen(row) != size_t(width)) {
        error = "picture of character " + std::to_string(p.code) + " has a bad row " + std::to_string(r + skip);
        return false;
      }
      g[r] = 0;
      for (int b = 0; b < width; ++b)
        if (row[b] == '#') g[r] |= 0x80 >> b;
    }
  }
  return true;
}

// The 8x8 glyphs reduced to 6x6: the cell's rows and columns 1-2 and 4-5 are
// merged (a pixel is set where either was), so that the capitals' seven rows
// become five and the baseline moves from row 6 to row 4.
std::vector<uint8_t> reduce_to_small(const std::vector<uint8_t>& glyphs8) {
  static constexpr int kGroup[8] = {0, 1, 1, 2, 3, 3, 4, 5};
  std::vector<uint8_t> out(size_t(256) * 6, 0);
  for (int c = 0; c < 256; ++c)
    for (int r = 0; r < 8; ++r)
      for (int b = 0; b < 8; ++b)
        if (glyphs8[size_t(c) * 8 + r] & (0x80 >> b)) out[size_t(c) * 6 + kGroup[r]] |= 0x80 >> kGroup[b];
  return out;
}

int baseline_of(const std::vector<uint8_t>& glyphs, int height) {
  const uint8_t* a = &glyphs[size_t('A') * height];
  for (int r = height - 1; r >= 0; --r)
    if (a[r]) return r;
  return height - 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: gemkit_fontgen OUTPUT.cpp FONT.psf.gz...\n");
    return 2;
  }
  struct Made {
    int width, height, baseline;
    std::vector<uint8_t> glyphs;
  };
  std::vector<Made> made;
  std::string error;
  for (int i = 2; i < argc; ++i) {
    Font font;
    if (!load_font(argv[i], font, error)) {
      std::fprintf(stderr, "gemkit_fontgen: %s: %s\n", argv[i], error.c_str());
      return 1;
    }
    int missing = 0;
    Made m{8, font.height, 0, pc_glyphs(font, missing)};
    bool drawn = true;
    if (m.height == 8)
      drawn = apply_pictures(fontgen::kGemGlyphs8, std::size(fontgen::kGemGlyphs8), 8, 8, 0, m.glyphs, error);
    else if (m.height == 14 || m.height == 16)
      drawn = apply_pictures(fontgen::kGemGlyphs16, std::size(fontgen::kGemGlyphs16), 8, m.height,
                             m.height == 14 ? 1 : 0, m.glyphs, error);
    if (!drawn) {
      std::fprintf(stderr, "gemkit_fontgen: %s\n", error.c_str());
      return 1;
    }
    m.baseline = baseline_of(m.glyphs, m.height);
    if (missing) std::printf("gemkit_fontgen: %s: %d characters drawn with the replacement glyph\n", argv[i], missing);
    made.push_back(std::move(m));
  }
  {
    Made small{6, 6, 0, std::vector<uint8_t>(size_t(256) * 6, 0)};
    for (const Made& m : made)
      if (m.height == 8) small.glyphs = reduce_to_small(m.glyphs);
    if (!apply_pictures(fontgen::kGemGlyphs6, std::size(fontgen::kGemGlyphs6), 6, 6, 0, small.glyphs, error)) {
      std::fprintf(stderr, "gemkit_fontgen: small font: %s\n", error.c_str());
      return 1;
    }
    for (const fontgen::SmallAccented& a : fontgen::kSmallAccented) {
      uint8_t* g = &small.glyphs[size_t(a.code) * 6];
      std::copy_n(&small.glyphs[size_t(uint8_t(a.base)) * 6], 6, g);
      g[a.row] = 0;
      for (int b = 0; b < 6; ++b)
        if (a.accent[b] == '#') g[a.row] |= 0x80 >> b;
    }
    small.baseline = baseline_of(small.glyphs, 6);
    made.insert(made.begin(), std::move(small));
  }
  FILE* out = std::fopen(argv[1], "w");
  if (!out) {
    std::fprintf(stderr, "gemkit_fontgen: %s: cannot create\n", argv[1]);
    return 1;
  }
  std::fprintf(out, "// Generated by gemkit_fontgen from the console fonts. Do not edit.\n");
  std::fprintf(out, "#include \"runtime/vdi/font_data.h\"\n\nnamespace gemrt {\nnamespace {\n");
  for (size_t f = 0; f < made.size(); ++f) {
    std::fprintf(out, "const uint8_t kRows%zu[%zu] = {", f, made[f].glyphs.size());
    for (size_t k = 0; k < made[f].glyphs.size(); ++k)
      std::fprintf(out, "%s0x%02X,", k % 16 ? " " : "\n    ", made[f].glyphs[k]);
    std::fprintf(out, "\n};\n");
  }
  std::fprintf(out, "}  // namespace\n\nconst EmbeddedFont kEmbeddedSystemFonts[] = {\n");
  for (size_t f = 0; f < made.size(); ++f)
    std::fprintf(out, "    {%d, %d, %d, kRows%zu},\n", made[f].width, made[f].height, made[f].baseline, f);
  if (made.empty()) std::fprintf(out, "    {8, 0, 0, nullptr},\n");
  std::fprintf(out, "};\nconst int kEmbeddedSystemFontCount = %zu;\n\n}  // namespace gemrt\n", made.size());
  if (std::fclose(out) != 0) {
    std::fprintf(stderr, "gemkit_fontgen: %s: write failed\n", argv[1]);
    std::remove(argv[1]);
    return 1;
  }
  return 0;
}

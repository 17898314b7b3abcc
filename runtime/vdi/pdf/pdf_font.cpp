// Faces for PDF text: fontconfig finds them, FreeType reads them, and
// HarfBuzz's subsetter cuts the glyphs a document used out of them, the
// glyph ids kept, so that the embedded face is small and a glyph id is the
// same in the text and in the face.
#include "runtime/vdi/pdf/pdf_font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H
#include FT_FONT_FORMATS_H
#include FT_TRUETYPE_TABLES_H
#include <hb-subset.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>

#include "format/text/utf8.h"
#include "runtime/vdi/font_files.h"
#include "runtime/vdi/loaded_libraries.h"
#include "runtime/vdi/pdf/pdf_writer.h"

namespace gemrt {

namespace {

// FreeType is started on the first call only. freetype_load must succeed before FT_Init_FreeType
// is reached, and a failure of either is kept as nullptr, so later calls don't try again.
FT_Library library() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    return freetype_load(nullptr) && FT_Init_FreeType(&l) == 0 ? l : nullptr;
  }();
  return lib;
}

// The faces a format we can embed as a subset holds: TrueType outlines,
// or the compact outlines of an OpenType file.
bool embeddable(FT_Face face) {
  const char* format = FT_Get_Font_Format(face);
  // The sfnt test is needed beside the format name, since FreeType also reports "CFF" for a bare
  // CFF font that has no sfnt tables.
  return format && (std::strcmp(format, "TrueType") == 0 || std::strcmp(format, "CFF") == 0) && FT_IS_SFNT(face);
}

}  // namespace

// Looks in the cache, then tries the screen's own file for the family, then fontconfig's best
// match, then its sorted list; the first file that opens and can be embedded wins. The pointer
// returned belongs to the cache.
PdfFace* PdfFace::find(const std::string& family, bool bold, bool italic, bool condensed) {
  static std::map<std::string, std::unique_ptr<PdfFace>> faces;
  // A bold italic face of family X is kept under "X/bi", a plain one under "X/".
  const std::string key = family + (bold ? "/b" : "/") + (italic ? "i" : "") + (condensed ? "c" : "");
  auto found = faces.find(key);
  if (found != faces.end()) return found->second.get();
  // The entry is made before the search, so a failed search leaves a null that later calls for the
  // same key return at once.
  std::unique_ptr<PdfFace>& face = faces[key];
  if (!library()) return nullptr;
  auto open = [&](const std::string& file, int index) {
    FT_Face ft = nullptr;
    if (file.empty() || FT_New_Face(library(), file.c_str(), index, &ft) != 0) return;
    // A face with 0 units per em is refused because the measuring methods divide by that number.
    if (!embeddable(ft) || ft->units_per_EM == 0) {
      FT_Done_Face(ft);
      return;
    }
    // The constructor is private, so std::make_unique could not call it.
    face.reset(new PdfFace(file, index, ft));
  };
  // A face the screen draws an outline id in is where the screen found it
  // (without asking fontconfig again).
  if (!condensed) open(outline_family_file(family, bold, italic), 0);
  if (face) return face.get();
  if (!fontconfig_started()) return nullptr;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_OBLIQUE : FC_SLANT_ROMAN);
  if (condensed) FcPatternAddInteger(pattern, FC_WIDTH, FC_WIDTH_CONDENSED);
  FcPatternAddBool(pattern, FC_OUTLINE, FcTrue);
  // Fontconfig needs both substitutions made before matching: first the configuration's rules,
  // then defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  // The file string belongs to the pattern, so the face is opened, and the path copied, before the
  // caller destroys the pattern.
  auto take = [&](FcPattern* match) {
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) return;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    open(reinterpret_cast<const char*>(file), index);
  };
  FcResult result;
  if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
    take(match);
    FcPatternDestroy(match);
  }
  if (!face) {
    // The best match that can be embedded as a subset.
    FcFontSet* set = FcFontSort(nullptr, pattern, FcFalse, nullptr, &result);
    for (int i = 0; set && i < set->nfont && !face; ++i) take(set->fonts[i]);
    if (set) FcFontSetDestroy(set);
  }
  FcPatternDestroy(pattern);
  return face.get();
}

// FreeType gives 0 for a character the face lacks, so each step falls through to the next; with no
// question mark either, the result is glyph 0, the missing glyph.
unsigned PdfFace::glyph_of(uint32_t code) const {
  if (FT_UInt g = FT_Get_Char_Index(face_, code)) return g;
  if (FT_UInt g = FT_Get_Char_Index(face_, 0xFFFD)) return g;
  return FT_Get_Char_Index(face_, '?');
}

// Glyph 0 is ruled out first, as an unmapped code also looks up as 0 and would otherwise match.
bool PdfFace::is_own(unsigned glyph, uint32_t code) const { return glyph != 0 && FT_Get_Char_Index(face_, code) == glyph; }

double PdfFace::advance(unsigned glyph) const {
  FT_Fixed units = 0;
  if (FT_Get_Advance(face_, glyph, FT_LOAD_NO_SCALE, &units) != 0) return 0;
  // Unscaled advances are in font units. 1139 units of 2048 per em give 55615.23, rounded to
  // 55615, then 556.15 thousandths.
  return std::round(units * 100000.0 / face_->units_per_EM) / 100;
}

double PdfFace::capital_height() const {
  const FT_UInt h = FT_Get_Char_Index(face_, 'H');
  if (h && FT_Load_Glyph(face_, h, FT_LOAD_NO_SCALE) == 0 && face_->glyph->metrics.height > 0)
    return double(face_->glyph->metrics.height) / face_->units_per_EM;
  // Without a usable H the ascender stands in for its height.
  return double(face_->ascender) / face_->units_per_EM;
}

double PdfFace::text_width(const std::string& utf8) const {
  double width = 0;
  for (size_t i = 0; i < utf8.size();) width += advance(glyph_of(next_utf8(utf8, i)));
  return width / 1000;
}

std::vector<PdfGlyph> PdfFace::text_glyphs(const std::string& utf8, double x, double size) const {
  std::vector<PdfGlyph> glyphs;
  for (size_t i = 0; i < utf8.size();) {
    const uint32_t code = next_utf8(utf8, i);
    const unsigned g = glyph_of(code);
    glyphs.push_back({g, code, x});
    // Advances are thousandths of an em: 556.15 at size 12 moves the pen by 6.67.
    x += advance(g) / 1000 * size;
  }
  return glyphs;
}

std::string PdfFace::postscript_name() const {
  const char* name = FT_Get_Postscript_Name(face_);
  std::string out;
  // A name token: no spaces or delimiters.
  for (const char* p = name ? name : "Face"; *p; ++p)
    if (*p > ' ' && *p < 127 && !std::strchr("()<>[]{}/%#", *p)) out += *p;
  return out.empty() ? "Face" : out;
}

PdfFace::Facts PdfFace::facts() const {
  // Font units to thousandths of an em: with 2048 units per em, an ascender of 1854 becomes
  // 905.27. The descender keeps its sign.
  const double k = 1000.0 / face_->units_per_EM;
  Facts f{};
  f.ascent = face_->ascender * k;
  f.descent = face_->descender * k;
  f.capital = capital_height() * 1000;
  f.bbox[0] = face_->bbox.xMin * k, f.bbox[1] = face_->bbox.yMin * k;
  f.bbox[2] = face_->bbox.xMax * k, f.bbox[3] = face_->bbox.yMax * k;
  // The angle is 16.16 fixed point; it stays 0 for a face with no post table.
  if (auto* post = static_cast<TT_Postscript*>(FT_Get_Sfnt_Table(face_, FT_SFNT_POST)))
    f.italic_angle = post->italicAngle / 65536.0;
  f.italic = (face_->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  f.fixed_pitch = FT_IS_FIXED_WIDTH(face_);
  return f;
}

// Reads the font file again by its path, apart from the open FreeType face. font_file is changed
// only on success.
bool PdfFace::subset(const std::vector<unsigned>& glyphs, std::string& font_file) const {
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(file_.c_str());
  if (!blob) return false;
  hb_face_t* face = hb_face_create(blob, static_cast<unsigned>(index_));
  // The HarfBuzz face holds its own reference to the blob, so this one can go now.
  hb_blob_destroy(blob);
  hb_subset_input_t* input = hb_subset_input_create_or_fail();
  bool ok = false;
  if (input) {
    hb_set_t* set = hb_subset_input_glyph_set(input);
    // Glyph 0 goes in whether or not the text used it, as a font must have its missing glyph.
    hb_set_add(set, 0);
    for (unsigned g : glyphs) hb_set_add(set, g);
    // The glyph ids stay, so that the text's glyph ids name the subset's
    // glyphs.
    hb_subset_input_set_flags(input, HB_SUBSET_FLAGS_RETAIN_GIDS);
    if (hb_face_t* cut = hb_subset_or_fail(face, input)) {
      hb_blob_t* bytes = hb_face_reference_blob(cut);
      unsigned length = 0;
      const char* data = hb_blob_get_data(bytes, &length);
      if (data && length > 0) {
        // The bytes are copied out before the blob that owns them is released.
        font_file.assign(data, length);
        ok = true;
      }
      hb_blob_destroy(bytes);
      hb_face_destroy(cut);
    }
    hb_subset_input_destroy(input);
  }
  hb_face_destroy(face);
  return ok;
}

}  // namespace gemrt

// The faces PDF text is set in: found through fontconfig by family and
// style, read with FreeType for their glyphs and advances, and embedded in
// a document as subsets of the glyphs it used (HarfBuzz's subsetter).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/vdi/pdf/pdf_writer.h"

typedef struct FT_FaceRec_* FT_Face;

namespace gemrt {

class PdfFace {
 public:
  // The face fontconfig finds for a family and style, kept for the process;
  // nullptr when there is none.
  static PdfFace* find(const std::string& family, bool bold, bool italic, bool condensed = false);

  // The glyph of a character: the replacement glyph (or a question mark)
  // for one the face does not hold.
  unsigned glyph_of(uint32_t code) const;
  // Whether `glyph` is the face's own for `code` (not a replacement).
  bool is_own(unsigned glyph, uint32_t code) const;
  // A glyph's advance in thousandths of an em, as the document's widths
  // give it (to a hundredth).
  double advance(unsigned glyph) const;
  // The height of the capital H in ems.
  double capital_height() const;
  // The width of UTF-8 text in ems (each character's glyph, no kerning),
  // and its glyphs at their pens, em `size` wide, from x.
  double text_width(const std::string& utf8) const;
  std::vector<PdfGlyph> text_glyphs(const std::string& utf8, double x, double size) const;

  // For the embedding: the PostScript name, the face's facts in
  // thousandths of an em, and the subset of `glyphs` (glyph ids kept) as a
  // TrueType file; false when it cannot be made.
  std::string postscript_name() const;
  struct Facts {
    double ascent, descent, capital, italic_angle, bbox[4];
    bool italic, fixed_pitch;
  };
  Facts facts() const;
  bool subset(const std::vector<unsigned>& glyphs, std::string& font_file) const;

 private:
  PdfFace(std::string file, int index, FT_Face face) : file_(std::move(file)), index_(index), face_(face) {}
  std::string file_;
  int index_;
  FT_Face face_;
};

}  // namespace gemrt

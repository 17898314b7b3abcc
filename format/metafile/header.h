// The metafile header: its words by index, the names the translators write
// them under, and the picture's extents as they are written.
#pragma once

#include "dos/word.h"

// Header word k is the file's word k (bytes 2k, 2k + 1, low byte first).
constexpr int header_word_offset(int k) { return 2 * k; }
constexpr int kHeaderMarkWord = 0;      // -1 in a metafile
constexpr int kHeaderSizeWord = 1;      // the header's length in words
constexpr int kHeaderVersionWord = 2;
constexpr int kHeaderNdcFlagWord = 3;   // 0 NDC, 2 raster coordinates
constexpr int kHeaderMinXWord = 4;      // the picture's extents
constexpr int kHeaderMinYWord = 5;
constexpr int kHeaderMaxXWord = 6;
constexpr int kHeaderMaxYWord = 7;
// Header words 8 and 9 hold the page size, width then height ("PHYSICAL_X",
// "PHYSICAL_y"): the words a page-size patch writes, at bytes 16 to 19.
constexpr int kHeaderPageWidthWord = 8;
constexpr int kHeaderPageHeightWord = 9;
constexpr int kHeaderLowerLeftXWord = 10;   // the coordinate window
constexpr int kHeaderLowerLeftYWord = 11;
constexpr int kHeaderUpperRightXWord = 12;
constexpr int kHeaderUpperRightYWord = 13;
constexpr int kHeaderBitImageWord = 14;

constexpr int kHeaderWordsRead = 15;   // the programs look at words 0..14
constexpr WORD kMetafileMark = -1;

// The header as GEM's metafile driver writes it: 24 words (15..23 are 0),
// version 101.
constexpr int kDriverHeaderWords = 24;
constexpr WORD kDriverVersion = 101;

struct MetafileHeader {
  WORD words[kHeaderWordsRead];  // word k of the file; 0 where the file is shorter
};

// The names under which the header words 1..14 are written as constants.
extern const char* const kHeaderWordNames[kHeaderWordsRead];  // [0] unused; "PHYSICAL_y" as written

// MAX - MIN + 1 computed exactly and clamped into the range of a word: the
// picture's width or height as the translation writes it into the procedure
// head (x_saspect, x_sxform), and as everything that draws like the
// generated procedure takes it.
WORD picture_extent(WORD minimum, WORD maximum);

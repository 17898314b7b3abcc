// A metafile read from its bytes for playing: the header words and every
// record behind the header, each with the words the file holds for it.
// Everything is bounds-checked: the bytes come from outside.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "dos/word.h"

namespace mfplay {

struct PictureRecord {
  WORD opcode = 0, vertices = 0, integers = 0, sub = 0;  // the control words
  size_t points_at = 0, integers_at = 0;  // word offsets of the arrays
  int point_words = 0, integer_words = 0; // words the file holds (may be fewer
                                          // than the counts ask for at its end)
  bool complete = true;                   // all words the counts ask for are there
  bool end_mark = false;                  // opcode -1: only the opcode word
};

struct Picture {
  std::vector<WORD> words;        // the whole file as words (an odd last byte dropped)
  WORD header[15] = {};           // words 0..14
  int header_words = 0;           // header word 1
  std::vector<PictureRecord> records;  // every record up to the end of the data,
                                       // end marks included
  // Header words by meaning.
  int ndc_flag() const { return header[3]; }
  int min_x() const { return header[4]; }
  int min_y() const { return header[5]; }
  int max_x() const { return header[6]; }
  int max_y() const { return header[7]; }
  int page_w() const { return header[8]; }
  int page_h() const { return header[9]; }
  WORD point(const PictureRecord& r, int k) const;    // 0 past what the file holds
  WORD integer(const PictureRecord& r, int k) const;
};

// Reads a metafile from bytes; false with a message (naming the problem, not
// the file) when the bytes are not a metafile that can be played.
bool read_picture(const uint8_t* data, size_t size, Picture& picture, std::string& error);

}  // namespace mfplay

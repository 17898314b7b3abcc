// Reading a metafile's bytes into header words and records.
#include "cli/mfplay/picture.h"

#include <algorithm>

namespace mfplay {

WORD Picture::point(const PictureRecord& r, int k) const {
  if (k < 0 || k >= r.point_words) return 0;
  return words[r.points_at + static_cast<size_t>(k)];
}

WORD Picture::integer(const PictureRecord& r, int k) const {
  if (k < 0 || k >= r.integer_words) return 0;
  return words[r.integers_at + static_cast<size_t>(k)];
}

bool read_picture(const uint8_t* data, size_t size, Picture& picture, std::string& error) {
  picture = Picture{};
  const size_t count = size / 2;
  picture.words.resize(count);
  for (size_t i = 0; i < count; ++i)
    picture.words[i] = static_cast<WORD>(static_cast<uint16_t>(data[2 * i] | (data[2 * i + 1] << 8)));
  const std::vector<WORD>& w = picture.words;
  if (count < 15) {
    error = count == 0 ? "the file is empty" : "the file is too short for a metafile header";
    return false;
  }
  if (w[0] != -1) {
    error = "not a GEM metafile (its first word is not -1)";
    return false;
  }
  for (int i = 0; i < 15; ++i) picture.header[i] = w[static_cast<size_t>(i)];
  picture.header_words = w[1];
  if (picture.header_words < 15) {
    error = "the header length (word 1) is " + std::to_string(picture.header_words) +
            ", less than the 15 words of a metafile header";
    return false;
  }
  if (static_cast<size_t>(picture.header_words) > count) {
    error = "the header length (word 1) is " + std::to_string(picture.header_words) +
            " words, longer than the file";
    return false;
  }
  size_t at = static_cast<size_t>(picture.header_words);
  while (at < count) {
    PictureRecord r;
    r.opcode = w[at];
    if (r.opcode == -1) {
      r.end_mark = true;
      picture.records.push_back(r);
      ++at;
      continue;
    }
    if (count - at < 4) break;  // the data ends inside the control words
    r.vertices = w[at + 1];
    r.integers = w[at + 2];
    r.sub = w[at + 3];
    at += 4;
    const size_t want_points = r.vertices > 0 ? 2 * static_cast<size_t>(r.vertices) : 0;
    const size_t want_integers = r.integers > 0 ? static_cast<size_t>(r.integers) : 0;
    r.points_at = at;
    r.point_words = static_cast<int>(std::min(want_points, count - at));
    at += static_cast<size_t>(r.point_words);
    r.integers_at = at;
    r.integer_words = static_cast<int>(std::min(want_integers, count - at));
    at += static_cast<size_t>(r.integer_words);
    r.complete = static_cast<size_t>(r.point_words) == want_points &&
                 static_cast<size_t>(r.integer_words) == want_integers;
    picture.records.push_back(r);
  }
  return true;
}

}  // namespace mfplay

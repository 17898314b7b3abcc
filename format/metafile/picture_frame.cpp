#include "format/metafile/picture_frame.h"

#include <algorithm>
#include <cstdlib>

void FrameSurvey::add(const RecordKind& kind, const WORD* points, int point_words) {
  add_covered(kind, points, point_words, box);
  // The line width is the one attribute sized along x.
  const KindArg& first = kind.args[0];
  if (first.role == ArgRole::XSize && first.word < point_words)
    widest_line = std::max(widest_line, std::abs(static_cast<int>(points[first.word])));
}

namespace {

WORD span(int low, int high) { return static_cast<WORD>(std::clamp(high - low, 1, 32767)); }

}  // namespace

PictureFrame picture_frame(const WORD header[kHeaderWordsRead], const FrameSurvey& survey) {
  CoveredBox box;
  const int min_x = header[kHeaderMinXWord], min_y = header[kHeaderMinYWord];
  const int max_x = header[kHeaderMaxXWord], max_y = header[kHeaderMaxYWord];
  if (min_x == 0 && min_y == 0 && max_x == 0 && max_y == 0) {
    box = survey.box;
  } else {
    box.add(min_x, min_y);
    box.add(max_x, max_y);
  }
  PictureFrame frame;
  frame.pen = static_cast<WORD>(std::min(survey.widest_line, 32767));
  if (box.empty()) return frame;
  const int ll_y = header[kHeaderLowerLeftYWord], ur_y = header[kHeaderUpperRightYWord];
  const bool has_window = header[kHeaderLowerLeftXWord] != 0 || ll_y != 0 ||
                          header[kHeaderUpperRightXWord] != 0 || ur_y != 0;
  const bool upwards = (has_window && ll_y != ur_y) ? ll_y < ur_y : header[kHeaderNdcFlagWord] == 0;
  const WORD w = span(box.x0, box.x1), h = span(box.y0, box.y1);
  frame.x = static_cast<WORD>(box.x0);
  frame.w = w;
  if (upwards) {
    frame.y = static_cast<WORD>(std::min(box.y1, 32767));
    frame.h = static_cast<WORD>(-h);
  } else {
    frame.y = static_cast<WORD>(box.y0);
    frame.h = h;
  }
  return frame;
}

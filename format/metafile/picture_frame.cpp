/*
 * Reduces a picture's header and records to the box, y direction and pen it is shown with.
 * frame_survey_for decides from the header whether add gathers a box, and picture_frame repeats
 * that test, so both need the same header words. The widest line is gathered either way.
 */
#include "format/metafile/picture_frame.h"

#include <algorithm>
#include <cstdlib>

namespace {

bool has_extents(const WORD header[kHeaderWordsRead]) {
  return header[kHeaderMinXWord] != 0 || header[kHeaderMinYWord] != 0 ||
         header[kHeaderMaxXWord] != 0 || header[kHeaderMaxYWord] != 0;
}

}  // namespace

FrameSurvey frame_survey_for(const WORD header[kHeaderWordsRead]) {
  FrameSurvey survey;
  survey.needs_box = !has_extents(header);
  return survey;
}

void FrameSurvey::add(const RecordKind& kind, const WORD* points, int point_words) {
  if (needs_box) add_covered(kind, points, point_words, box);
  // The line width is the one attribute sized along x.
  const KindArg& first = kind.args[0];
  if (first.role == ArgRole::XSize && first.word < point_words)
    widest_line = std::max(widest_line, std::abs(static_cast<int>(points[first.word])));
}

namespace {

// At least 1 even for a single point, since a width of 0 means nothing to show; -32768 to 32767
// spans 65535 and gives 32767.
WORD span(int low, int high) { return static_cast<WORD>(std::clamp(high - low, 1, 32767)); }

}  // namespace

PictureFrame picture_frame(const WORD header[kHeaderWordsRead], const FrameSurvey& survey) {
  CoveredBox box;
  if (!has_extents(header)) {
    box = survey.box;
  } else {
    box.add(header[kHeaderMinXWord], header[kHeaderMinYWord]);
    box.add(header[kHeaderMaxXWord], header[kHeaderMaxYWord]);
  }
  PictureFrame frame;
  // A recorded width of -32768 has the absolute value 32768, one more than a word holds.
  frame.pen = static_cast<WORD>(std::min(survey.widest_line, 32767));
  if (box.empty()) return frame;
  const int ll_y = header[kHeaderLowerLeftYWord], ur_y = header[kHeaderUpperRightYWord];
  const bool has_window = header[kHeaderLowerLeftXWord] != 0 || ll_y != 0 ||
                          header[kHeaderUpperRightXWord] != 0 || ur_y != 0;
  // A window whose two y values are equal, say 0 and 0, shows no direction, so the flag decides.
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

// What a picture's mapping onto a screen is made from, taken from its header
// and from a look over its records: the box it is shown in, which way its y
// grows, and the widest line it draws (whose pen needs room at the edges).
// The viewer maps a picture from these facts, and a drawing procedure whose
// sizes are scaled to the picture is written with them, so that the two
// place a picture alike.
#pragma once

#include "dos/word.h"
#include "format/metafile/header.h"
#include "format/metafile/kinds.h"

// What a look over the played records learns.
struct FrameSurvey {
  CoveredBox box;       // what the output records cover, when needs_box
  int widest_line = 0;  // the widest line width asked for, picture units (0: none)
  // Whether the box is wanted: only a header without extents takes it.
  bool needs_box = true;
  void add(const RecordKind& kind, const WORD* points, int point_words);
};

// A survey for a picture with these header words: it looks for the box
// only when the header has no extents.
FrameSurvey frame_survey_for(const WORD header[kHeaderWordsRead]);

// The box as x_sframe takes it: `w` units right of `x`, |h| units from `y`,
// downwards when h > 0; h < 0 when y grows upwards (y is then the box's top,
// its largest y). w == 0: nothing to show. `pen` is the widest line.
struct PictureFrame {
  WORD x = 0, y = 0, w = 0, h = 0;
  WORD pen = 0;
};

// The header's extents are the box unless all four are 0: then what the
// records cover. Spans are the distances from the lowest to the highest
// coordinate, at least 1 and at most 32767. The coordinate window tells
// which way y grows (its lower left corner has the larger y when y grows
// downwards); without one the coordinate-system flag does (0, normalised
// coordinates: y upwards).
PictureFrame picture_frame(const WORD header[kHeaderWordsRead], const FrameSurvey& survey);

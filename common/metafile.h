// The GEM metafile: header words, one record in memory, and the table of
// record kinds shared by the listing, the translation and the player.
#pragma once
#include <cstdint>

#include "common/word.h"

constexpr int kHeaderWordsRead = 15;   // the programs look at words 0..14
constexpr int kPointCapacity = 256;    // point words (128 vertices)
constexpr int kIntegerCapacity = 80;   // integer words

struct MetafileHeader {
  WORD words[kHeaderWordsRead];  // word k of the file; 0 where the file is shorter
};

// The names under which the header words 1..14 are written as constants.
extern const char* const kHeaderWordNames[15];  // [0] unused; "PHYSICAL_y" as written

struct MetaRecord {
  WORD contrl[12];   // [0] opcode, [1] vertex count, [3] integer count, [5] sub-opcode
  WORD ptsin[kPointCapacity];
  WORD intin[kIntegerCapacity];
};

// Shapes in which the translators write record kinds.
enum class RecordShape {
  None,         // call with the handle alone
  PointList,    // point array fill, count, pxyarray
  Text,         // v_gtext
  Int1, Int2, Int4,   // call with intin[0..k-1]
  PointY,       // call with ptsin[1]
  PointX,       // call with ptsin[0]
  Flag,         // call with TRUE/FALSE of intin[0]
  Pattern,      // intin fill, pxyarray
  Rect,         // two corner points
  BitImage, Arc, Circle, Ellipse, EllArc, Justified, Bar, MetaItem,
};

struct RecordKind {
  WORD opcode;
  WORD sub;            // -1 when the sub-opcode does not select
  const char* name;    // VDI name
  RecordShape shape;
};

// The kind of a record, or nullptr when the opcode, escape or GDP is unknown.
const RecordKind* find_record_kind(WORD opcode, WORD sub);

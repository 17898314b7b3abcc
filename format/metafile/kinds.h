// The GEM metafile's records: one record in memory, and the table of record
// kinds shared by the listing, the translation and the player. The header
// is in header.h.
#pragma once
#include <cstdint>

#include "dos/word.h"
#include "format/metafile/header.h"

constexpr int kPointCapacity = 256;    // point words (128 vertices)
constexpr int kIntegerCapacity = 80;   // integer words

struct MetaRecord {
  WORD contrl[12];   // [0] opcode, [1] vertex count, [3] integer count, [5] sub-opcode
  WORD ptsin[kPointCapacity];
  WORD intin[kIntegerCapacity];
};

// Shapes in which the translators write record kinds (p k = ptsin[k],
// i k = intin[k], n = vertex count, m = integer count).
enum class RecordShape {
  None,         // the handle alone
  PointList,    // 2n point words as pxyarray; n, pxyarray
  Text,         // p 0, p 1, the text i 0 .. m-1
  Int1, Int2, Int4,   // i 0 .. i k-1
  PointY,       // p 1
  PointX,       // p 0
  Flag,         // TRUE/FALSE of i 0
  Pattern,      // m integer words as pxyarray; pxyarray
  Rect,         // p 0 .. p 3 as four arguments
  BitImage,     // p 0 .. p 3 as pxyarray; name i 5 .. m-1, flags i 0 .. i 2, i 3, i 4
  Arc,          // p 0, p 1, p 6, i 0, i 1
  Circle,       // p 0, p 1, p 4
  Ellipse,      // p 0 .. p 3
  EllArc,       // p 0 .. p 3, i 0, i 1
  Justified,    // p 0, p 1, text i 2 .. m-1, p 2, flags i 0, i 1
  Bar,          // p 0 .. p 3 as pxyarray
  MetaItem,     // application item chosen by i 0
};

struct RecordKind {
  WORD opcode;
  WORD sub;            // -1 when the sub-opcode does not select
  const char* name;    // VDI name
  RecordShape shape;
};

// The kind of a record, or nullptr when the opcode, escape or GDP is unknown.
// Opcode -1 is the end mark, named "v_clswk" as the translators write it.
const RecordKind* find_record_kind(WORD opcode, WORD sub);

// Every known kind, in opcode order, for lookups by name.
extern const RecordKind kRecordKinds[];
extern const int kRecordKindCount;

// Application item codes of the metafile escape (opcode 5, sub 99, intin[0]).
enum MetaItemCode : WORD {
  kItemGroup = 10,         // intin[1]: number of preceding items in the group
  kItemNoLineStyle = 49,
  kItemShadowOn = 50,
  kItemShadowOff = 51,
  kItemStartDrawArea = 80,
  kItemEndDrawArea = 81,
};

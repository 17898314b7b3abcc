// The GEM metafile's records: one record in memory, and the table of record
// kinds shared by the listing, the translation, the player and the metafile
// workstation, with what each argument word means. The header is in
// header.h.
#pragma once
#include <cstdint>
#include <initializer_list>

#include "dos/word.h"
#include "format/metafile/header.h"
#include "format/metafile/opcodes.h"

constexpr int kPointCapacity = 256;    // point words (128 vertices)
constexpr int kIntegerCapacity = 80;   // integer words

struct MetaRecord {
  WORD contrl[12];   // [0] opcode, [1] vertex count, [3] integer count, [5] sub-opcode
  WORD ptsin[kPointCapacity];
  WORD intin[kIntegerCapacity];
};

// What an argument word means. Consumers that transform a picture (the
// player's fitting, the generated procedure's mapping, the extent of what a
// metafile workstation writes) go by these rather than by opcodes, and the
// listing and the translation write each kind's call by them: a vertex
// list, two corners or a pattern as the point array pxyarray filled in
// before the call, a point as its two coordinates, a text as a string, a
// flag as TRUE or FALSE, every other role as a number.
enum class ArgRole : uint8_t {
  End,          // past the last argument (the table's zero fill)
  Count,        // the vertex count (contrl[1])
  Vertices,     // every vertex, x and y words from ptsin[0], as one point array
  Corners,      // two corners, ptsin[0] to ptsin[3], as one point array
  X, Y,         // a coordinate; an X and the Y after it make a point
  Radius,       // a circle's radius: reaches out along both axes, measured along x
  ArcRadius,    // an arc's radius, the same, but a program passes it as it stands
  XRadius,      // an ellipse's radii: reach out from the point along x, along y
  YRadius,
  Width,        // a length along x to the right of the point (a justified line)
  XSize,        // an attribute's size along x (the line width)
  YSize,        // an attribute's size along y (character and marker heights)
  TextPoints,   // a character size in printer's points
  Angle,        // tenths of a degree
  Text,         // the low bytes of the integer words from this one to the last
  Flag,         // true when not 0
  Value,        // a number as it stands: colour, index, style, mode
  Values,       // every integer word as one array (a fill pattern)
  Item,         // an application item's code: the record is a note for other
                // programs, of a family that each program writes by code of its own
};

// Which roles are sizes, as data for every program that maps or fits a
// picture: the axis a size is measured along (a radius along x, as GEM
// measures a circle), whether it is an attribute's size (a line width, a
// character or marker height: a device keeps it at one unit or more), and
// whether the desktop translator's code passes it as the metafile recorded it
// (an arc's radius and the attribute sizes) instead of through the
// transforms.
enum class SizeAxis : uint8_t { None, X, Y };
struct SizeFacts {
  SizeAxis axis = SizeAxis::None;  // None: the role is no size
  bool attribute = false;
  bool passed_as_recorded = false;
};
constexpr SizeFacts size_facts(ArgRole role) {
  switch (role) {
    case ArgRole::Radius:
    case ArgRole::XRadius:
    case ArgRole::Width: return {SizeAxis::X, false, false};
    case ArgRole::YRadius: return {SizeAxis::Y, false, false};
    case ArgRole::ArcRadius: return {SizeAxis::X, false, true};
    case ArgRole::XSize: return {SizeAxis::X, true, true};
    case ArgRole::YSize: return {SizeAxis::Y, true, true};
    default: return {};
  }
}

// The point words of two corners.
constexpr int kCornerWords = 4;

// Arguments passed as the one point array, filled in before the call.
constexpr bool is_array_argument(ArgRole role) {
  return role == ArgRole::Vertices || role == ArgRole::Corners || role == ArgRole::Values;
}

// Arguments made from a run of their array's words rather than one word.
constexpr bool reads_word_run(ArgRole role) { return is_array_argument(role) || role == ArgRole::Text; }

enum class ArgArray : uint8_t { Contrl, Ptsin, Intin };

struct KindArg {
  ArgArray array;
  uint8_t word;   // index into the array
  ArgRole role;
};

// The word an argument names (the first of a run).
inline WORD arg_word(const MetaRecord& record, const KindArg& arg) {
  switch (arg.array) {
    case ArgArray::Contrl: return record.contrl[arg.word];
    case ArgArray::Ptsin: return record.ptsin[arg.word];
    case ArgArray::Intin: break;
  }
  return record.intin[arg.word];
}

constexpr int kMaxKindArgs = 7;

struct RecordKind {
  WORD opcode;
  WORD sub;            // -1 when the sub-opcode does not select
  const char* name;    // VDI name
  bool output;         // draws: its points and sizes make the picture's extent
  // The binding's arguments after the handle, in its order; ArgRole::End
  // after the last. The listing and the translation write the call from
  // these alone.
  KindArg args[kMaxKindArgs] = {};
  // Facts of the arguments above, found once when the table is made: the
  // writers ask them of every record.
  uint8_t arg_total = 0;
  int8_t array_arg = -1;          // the argument passed as the point array, -1 if none
  bool reads_point_run = false;   // an argument reads a run of point words
  bool reads_integer_run = false; // ... of integer words

  constexpr RecordKind(WORD opcode_, WORD sub_, const char* name_, bool output_,
                       std::initializer_list<KindArg> args_)
      : opcode(opcode_), sub(sub_), name(name_), output(output_) {
    for (const KindArg& arg : args_) {
      if (arg_total == kMaxKindArgs) throw "more arguments than a kind holds";
      if (is_array_argument(arg.role)) array_arg = static_cast<int8_t>(arg_total);
      if (reads_word_run(arg.role)) {
        (arg.array == ArgArray::Ptsin ? reads_point_run : reads_integer_run) = true;
      }
      args[arg_total++] = arg;
    }
  }

  int arg_count() const { return arg_total; }
  // The application items (v_write_meta) are one record kind for many notes.
  bool is_item() const { return args[0].role == ArgRole::Item; }
};

// The kind of a record, or nullptr when the opcode, escape or GDP is unknown.
// The end mark (kEndMarkOpcode) is named "v_clswk" as the translators write it.
const RecordKind* find_record_kind(WORD opcode, WORD sub);

// Every known kind, in opcode order, for lookups by name.
extern const RecordKind kRecordKinds[];
extern const int kRecordKindCount;

// The box that an output record covers, by its arguments' roles: each point
// it holds, a radius around its point, a width to the right of it. A word
// the record does not hold counts as 0; a point whose words it does not hold
// is left out. Records that are not output cover nothing.
struct CoveredBox {
  int x0 = 32767, y0 = 32767, x1 = -32768, y1 = -32768;
  bool empty() const { return x0 > x1 || y0 > y1; }
  void add(int x, int y);
};
void add_covered(const RecordKind& kind, const WORD* points, int point_words, CoveredBox& box);

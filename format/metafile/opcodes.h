// The opcodes, sub-opcodes and application item codes that programs pick
// out by number: the end mark, the two opcodes whose kind the sub-opcode
// selects, the calls that fill the header instead of writing a record, the
// calls a player answers or stands in for, and the notes of the metafile
// escape. Everything else about a kind (its name, arguments and roles) is in
// the record-kind table (kinds.h), whose rows use these names.
#pragma once

#include "dos/word.h"

// The record after the last: the single word -1 (the opcode alone).
constexpr WORD kEndMarkOpcode = -1;

// Escapes (v_bit_image, v_write_meta, ...) and GDPs (v_bar, v_circle, ...):
// contrl[5] says which one a record is.
constexpr WORD kEscapeOpcode = 5;
constexpr WORD kGdpOpcode = 11;
inline constexpr bool sub_opcode_selects(WORD opcode) {
  return opcode == kEscapeOpcode || opcode == kGdpOpcode;
}

constexpr WORD kBitImageSub = 23;     // v_bit_image: sets header word 14
constexpr WORD kMetaExtentsSub = 98;  // v_meta_extents: header words 4..7 from ptsin 0..3; no record
constexpr WORD kWriteMetaSub = 99;    // v_write_meta: an application item, code in intin[0]

// vst_height: the character height in ptsin[1] (ptsin[0] is 0). A player
// sets a size in points it cannot match with a face as this height instead.
constexpr WORD kCharHeightOpcode = 12;
// vst_font: answers in intout[0] with the face it chose (1, the system
// font, when it has none for the id).
constexpr WORD kTextFaceOpcode = 21;

// Application item codes of the metafile escape (v_write_meta, intin[0]).
enum MetaItemCode : WORD {
  // Into the header, not into a record:
  kItemPageSize = 0,          // intin 1, 2: header words 8, 9
  kItemCoordinateWindow = 1,  // intin 1..4: header words 10..13
  // Notes for other programs, kept as records:
  kItemGroup = 10,            // intin[1]: number of preceding items in the group
  kItemNoLineStyle = 49,
  kItemShadowOn = 50,
  kItemShadowOff = 51,
  kItemStartDrawArea = 80,
  kItemEndDrawArea = 81,
};

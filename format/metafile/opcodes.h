// The opcodes, sub-opcodes and application item codes that programs pick
// out by number: the end mark, the two opcodes whose kind the sub-opcode
// selects, and the calls that fill the header instead of writing a record.
// Everything else about a kind (its name, arguments and roles) is in the
// record-kind table (kinds.h).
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

// Application items that go into the header, not into a record.
constexpr WORD kItemPageSize = 0;          // intin 1, 2: header words 8, 9
constexpr WORD kItemCoordinateWindow = 1;  // intin 1..4: header words 10..13

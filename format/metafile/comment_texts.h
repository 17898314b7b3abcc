// The texts that the lister and the translator write as a comment where a
// record makes no call: the note of an application item, and the head of the
// comment for a record of no kind of the table (its number and ")" follow).
#pragma once

#include "dos/word.h"
#include "format/metafile/opcodes.h"

// The note of an application item that takes no argument; null for the group,
// whose note has its count between kItemGroupNoteHead and kItemGroupNoteTail,
// and for a code of no note of its own, which each program writes its way.
constexpr const char* meta_item_note(WORD code) {
  switch (code) {
    case kItemNoLineStyle: return "Set no line style";
    case kItemShadowOn: return "Set Attribute Shadow On";
    case kItemShadowOff: return "Set Attribute Shadow Off";
    case kItemStartDrawArea: return "Start Draw Area Primitive";
    case kItemEndDrawArea: return "End Draw Area Primitive";
    default: return nullptr;
  }
}
inline constexpr char kItemGroupNoteHead[] = "Group ";
inline constexpr char kItemGroupNoteTail[] = " preceding items";

// A record of no known kind: the comment's head, and the number written after
// it, which is the sub-opcode where that selects the kind, else the opcode.
constexpr const char* unknown_kind_head(WORD opcode) {
  return opcode == kEscapeOpcode ? "Illegal Escape Code (" : opcode == kGdpOpcode ? "Unknown GDP (" : "Illegal opcode (";
}
constexpr WORD unknown_kind_number(WORD opcode, WORD sub) { return sub_opcode_selects(opcode) ? sub : opcode; }

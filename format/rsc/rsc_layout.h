// The PC GEM resource file: the sizes of its header and structures, and the
// names of object types, flags and states, in one place for the reader, the
// writer, the resource compiler's source language and rscview's listing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "aes.h"

// The header: 18 little-endian words, rsh_vrsn .. rsh_rssize: the offsets
// of the tables, then their counts, then the file's length in bytes.
enum ResourceHeaderWord : size_t {
  kRshVersion, kRshObject, kRshTedinfo, kRshIconblk, kRshBitblk, kRshFrstr, kRshString,
  kRshImdata, kRshFrimg, kRshTrindex, kRshNobs, kRshNtree, kRshNted, kRshNib, kRshNbb,
  kRshNstring, kRshNimages, kRshRssize,
};
constexpr size_t kResourceHeaderWords = kRshRssize + 1;
constexpr size_t kResourceHeaderSize = 2 * kResourceHeaderWords;  // 36 bytes
constexpr size_t kResourceSizeWord = kRshRssize;
// The structures as the file holds them.
constexpr size_t kObjectSize = 24;    // next, head, tail, type, flags, state, spec (long), x, y, w, h
// Where an object's type, flags and ob_spec are, in bytes from its start.
constexpr size_t kObjectTypeAt = 6, kObjectFlagsAt = 8, kObjectSpecAt = 12;
constexpr size_t kTedinfoSize = 28;   // text, template, valid (longs), font .. tmplen
constexpr size_t kIconblkSize = 34;   // mask, data, text (longs), char, x/y of char, text and icon boxes
constexpr size_t kBitblkSize = 14;    // data (long), width in bytes, height, x, y, colour
// An entry of the free-string, free-image and tree-index tables: a long offset.
constexpr size_t kTableEntrySize = 4;

// What an object's ob_spec points at in the file, by the object's type: a
// TEDINFO (the text types), a text (buttons, strings, menu titles), an
// ICONBLK (G_ICON) or a BITBLK (G_IMAGE); the box types hold their value in
// it and G_USERDEF the program's USERBLK.
constexpr bool type_has_tedinfo(int type) {
  return type == G_TEXT || type == G_BOXTEXT || type == G_FTEXT || type == G_FBOXTEXT;
}
constexpr bool type_has_string(int type) {
  return type == G_BUTTON || type == G_STRING || type == G_TITLE;
}

// A box's ob_spec (G_BOX, G_IBOX, G_BOXCHAR) holds its value itself: the
// character in bits 24..31 (G_BOXCHAR), the border thickness in 16..23
// (signed: a negative one lies outside the box), the colour word in 0..15.
constexpr uint32_t box_spec(int character, int thickness, int colour) {
  return uint32_t(uint8_t(character)) << 24 | uint32_t(uint8_t(thickness)) << 16 | uint16_t(colour);
}
constexpr char box_spec_character(uint32_t spec) { return char(spec >> 24 & 0xFF); }
constexpr int box_spec_thickness(uint32_t spec) { return int8_t(spec >> 16 & 0xFF); }
constexpr unsigned box_spec_colour(uint32_t spec) { return spec & 0xFFFF; }

// An ICONBLK's ib_char: the character in bits 0..7, the background colour
// in 8..11, the foreground colour in 12..15.
constexpr uint16_t icon_char_word(int character, int background, int foreground) {
  return uint16_t((character & 0xFF) | (background & 15) << 8 | (foreground & 15) << 12);
}
constexpr char icon_character(uint16_t word) { return char(word & 0xFF); }
constexpr int icon_background(uint16_t word) { return word >> 8 & 15; }
constexpr int icon_foreground(uint16_t word) { return word >> 12 & 15; }

// A name and its value: object flags and states are bits, types numbers.
struct ResourceName {
  const char* name;
  uint16_t value;
};

// The object types by their G_ names, G_BOX .. G_TITLE; the resource
// source writes them in lower case without the G_ (box, boxtext, ...).
extern const ResourceName kObjectTypeNames[];
extern const size_t kObjectTypeCount;
// The flags, SELECTABLE .. INDIRECT, bit 0 first, and the states,
// SELECTED .. SHADOWED. NONE and NORMAL (0) are not in them.
extern const ResourceName kObjectFlagNames[];
extern const size_t kObjectFlagCount;
extern const ResourceName kObjectStateNames[];
extern const size_t kObjectStateCount;

// The G_ name of an object type, or nullptr for a type GEM does not have.
const char* object_type_g_name(int type);
// The name of the one flag or state bit `bit`, or nullptr.
const char* object_flag_name(unsigned bit);
const char* object_state_name(unsigned bit);

// The PC GEM resource file: the sizes of its header and structures, and the
// names of object types, flags and states, in one place for the reader, the
// writer, the resource compiler's source language and rscview's listing.
#pragma once
#include <cstddef>
#include <cstdint>

#include "aes.h"

// The header: 18 little-endian words, rsh_vrsn .. rsh_rssize.
constexpr size_t kResourceHeaderWords = 18;
constexpr size_t kResourceHeaderSize = 2 * kResourceHeaderWords;  // 36 bytes
constexpr size_t kResourceSizeWord = 17;  // rsh_rssize, the file's length in bytes
// The structures as the file holds them.
constexpr size_t kObjectSize = 24;    // next, head, tail, type, flags, state, spec (long), x, y, w, h
constexpr size_t kTedinfoSize = 28;   // text, template, valid (longs), font .. tmplen
constexpr size_t kIconblkSize = 34;   // mask, data, text (longs), char, x/y of char, text and icon boxes
constexpr size_t kBitblkSize = 14;    // data (long), width in bytes, height, x, y, colour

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

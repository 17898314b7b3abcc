// The names of object types, flags and states.
#include "format/rsc/rsc_layout.h"

// The source parser makes its type words by dropping the first two characters of these names, so
// an entry must keep its G_.
const ResourceName kObjectTypeNames[] = {
    {"G_BOX", G_BOX},         {"G_TEXT", G_TEXT},     {"G_BOXTEXT", G_BOXTEXT},
    {"G_IMAGE", G_IMAGE},     {"G_USERDEF", G_USERDEF}, {"G_IBOX", G_IBOX},
    {"G_BUTTON", G_BUTTON},   {"G_BOXCHAR", G_BOXCHAR}, {"G_STRING", G_STRING},
    {"G_FTEXT", G_FTEXT},     {"G_FBOXTEXT", G_FBOXTEXT}, {"G_ICON", G_ICON},
    {"G_TITLE", G_TITLE},
};
// Counted here because the header declares the array without a length, so sizeof does not work on
// it elsewhere.
const size_t kObjectTypeCount = sizeof kObjectTypeNames / sizeof kObjectTypeNames[0];

const ResourceName kObjectFlagNames[] = {
    {"SELECTABLE", SELECTABLE}, {"DEFAULT", DEFAULT},     {"EXIT", EXIT},
    {"EDITABLE", EDITABLE},     {"RBUTTON", RBUTTON},     {"LASTOB", LASTOB},
    {"TOUCHEXIT", TOUCHEXIT},   {"HIDETREE", HIDETREE},   {"INDIRECT", INDIRECT},
};
const size_t kObjectFlagCount = sizeof kObjectFlagNames / sizeof kObjectFlagNames[0];

const ResourceName kObjectStateNames[] = {
    {"SELECTED", SELECTED}, {"CROSSED", CROSSED},   {"CHECKED", CHECKED},
    {"DISABLED", DISABLED}, {"OUTLINED", OUTLINED}, {"SHADOWED", SHADOWED},
};
const size_t kObjectStateCount = sizeof kObjectStateNames / sizeof kObjectStateNames[0];

namespace {

// Compares values, not positions, so a table may be reordered or leave bits out: bit 3 looks for
// the value 8. Bits from 16 on are refused first, since no 16-bit value can match them and a shift
// by the full width of unsigned would be undefined.
const char* bit_name(const ResourceName* names, size_t count, unsigned bit) {
  if (bit >= 16) return nullptr;
  for (size_t i = 0; i < count; ++i)
    if (names[i].value == (1u << bit)) return names[i].name;
  return nullptr;
}

}  // namespace

const char* object_type_g_name(int type) {
  for (size_t i = 0; i < kObjectTypeCount; ++i)
    if (kObjectTypeNames[i].value == type) return kObjectTypeNames[i].name;
  return nullptr;
}

const char* object_flag_name(unsigned bit) { return bit_name(kObjectFlagNames, kObjectFlagCount, bit); }
const char* object_state_name(unsigned bit) { return bit_name(kObjectStateNames, kObjectStateCount, bit); }

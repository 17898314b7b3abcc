// The routine a size argument of a drawing procedure's statement passes
// through, for the translation that writes the statement and the player that
// draws as the compiled statement would.
#pragma once

#include <cstdint>

#include "format/metafile/kinds.h"

enum class SizeCall : uint8_t {
  kAsRecorded,       // the number as the record has it
  kXScale,           // x_udx_scale: a shape's size along x
  kYScale,           // x_udy_scale
  kXAttributeSize,   // x_udx_size: an attribute's size, kept visible
  kYAttributeSize,   // x_udy_size
};

// Counts, angles and values stand as they are; so do the sizes the desktop
// translator passes as recorded (an arc's radius, attribute sizes) unless the
// procedure's sizes are scaled to the picture.
constexpr SizeCall size_call(ArgRole role, bool scaled) {
  const SizeFacts size = size_facts(role);
  if (size.axis == SizeAxis::None || (size.passed_as_recorded && !scaled)) return SizeCall::kAsRecorded;
  const bool x = size.axis == SizeAxis::X;
  if (size.attribute) return x ? SizeCall::kXAttributeSize : SizeCall::kYAttributeSize;
  return x ? SizeCall::kXScale : SizeCall::kYScale;
}

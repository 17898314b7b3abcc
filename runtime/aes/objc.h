// The object library's inner parts that objc_draw and objc_change share.
#pragma once
#include "aes.h"

namespace gemrt::aes {

// Walks may not run longer than this many steps or deeper than this many
// levels, whatever the tree's links say.
constexpr int kMaxWalkSteps = 1 << 16;
constexpr int kMaxWalkDepth = 64;

// The parent of an object, or NIL for the root (or a broken chain).
int object_parent(const OBJECT* tree, int object);

// Draws one object (not its children) with its top-left corner at (x, y)
// on screen, clipped to `clip`, which the caller has set on the workstation.
void draw_object(OBJECT* tree, int object, int x, int y, const GRECT& clip);

// XOR-inverts an object's inner rectangle (how SELECTED shows).
void invert_object(OBJECT* tree, int object, int x, int y);

}  // namespace gemrt::aes

#pragma once
// What the text-fit checks share about boxes.
#include "core/math/Rect.h"

// Whether two boxes share some area; boxes that only touch do not.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

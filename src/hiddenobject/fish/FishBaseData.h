#pragma once
#include "core/math/Rect.h"

#include <string>

class ElementReader;

// A fish's description, an element "FishBase": "animations" (`side`, `front`: animation
// resources), "rect" (the swim rectangle `x`, `y`, `width`, `height`, with `minDistX` and
// `maxAngleDegrees`) and "speed" (`value`), all required.
struct FishBaseData {
    std::string sideAnimation;
    std::string frontAnimation;
    Rect swimRect;
    float minDistX = 0.0f;
    float maxAngleDegrees = 0.0f;
    float speed = 1.0f;

    // A speed that is not above 0 (no fish could cover a segment at it) is reported and the
    // fish swims at 1 unit a second.
    static FishBaseData Read(const ElementReader& description);
};

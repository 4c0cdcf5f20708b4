#pragma once
#include "core/math/Point.h"

#include <string>
#include <vector>

class ElementReader;

// The flight of a sold item into the basket: its length, the share of it after which the picture
// is drawn behind the basket's front, and the keys of its path (offsets from the basket and a
// uniform scale, at times from 0 to 1 of the flight).
struct PlacingData {
    struct Key {
        float time;
        float x;
        float y;
        float size;
    };
    float wholeTime = 1.0f;
    float range = 0.5f;
    std::vector<Key> keys;

    // Every fault is reported at its attribute: a wholeTime of 0 or below (the flight then takes
    // the shortest time), a range outside (0, 1) (kept: it only orders the drawing), a key whose
    // time does not follow the one before or whose size is 0 or below (left out: the path would
    // run backwards or turn the picture inside out), a last key before or after 1 (kept).
    static PlacingData Read(const ElementReader& reader);
};

// What the basket's element says.
struct BasketData {
    std::string animationId;
    Point animationOffset;
    // Seconds to open or close fully; one of 0 or below is reported and taken as the shortest.
    float animationTime = 1.0f;
    std::string backId;
    std::string sellFrontId;
    std::string cancelFrontId;
    std::string cancelHelpTemplate;
    std::string sellHelpTemplate;
    PlacingData placing;

    static BasketData Read(const ElementReader& reader);
};

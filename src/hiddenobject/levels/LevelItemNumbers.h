#pragma once
#include "core/math/FPoint.h"

class ElementReader;

// The numbers a level file gives one of its items ("picture" or "effect"), each read within the
// range a level can use:
//   `x`, `y`            the item's centre on the play field, 0 .. 800 and 0 .. 600
//   `angle`             its turn in degrees, at most a whole turn either way
//   `xZoom`, `yZoom`    its scale, from a hundredth to a hundred times the picture
//   `alpha`             0 .. 255
// A number that is not one (nan, an infinity) or lies outside its range (1e6, a zoom of 0 or
// below) is reported at its attribute, and its item is left out of the level: an item placed
// where no click reaches it, or at no size, would be a target the player can never find. The
// level model and the visibility data read the items so, and leave out the same ones.
struct LevelItemNumbers {
    static constexpr float kFieldWidth = 800.0f;
    static constexpr float kFieldHeight = 600.0f;
    static constexpr float kMaxAngle = 360.0f;
    static constexpr float kMinZoom = 0.01f;
    static constexpr float kMaxZoom = 100.0f;

    FPoint position;
    float angle = 0.0f;
    float xZoom = 1.0f;
    float yZoom = 1.0f;
    int alpha = 255;

    // Reads the item's numbers; false when one of them was reported (missing, no number, out of
    // its range), the item then to be left out.
    bool Read(const ElementReader& item);
};

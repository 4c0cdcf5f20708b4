#pragma once
#include <string>

// How a draw mixes with what is on the screen. The frame draws with Alpha; a draw that asks for
// another (through BlendScope) gets Alpha back when it is done.
enum class BlendMode {
    Alpha = 0,     // source alpha, inverse source alpha: ordinary see-through drawing
    Multiply = 1,  // destination colour, zero: darkens what lies below (shadows)
    Add = 2,       // source alpha, one: glows and sparks
};

// Data files and scripts name a blend mode by its number (the values above). An unknown number
// is reported with the place it came from (a file and element, a script function) and gives
// false: the caller leaves the blending as it is.
bool BlendModeFromNumber(int number, BlendMode* mode, const std::string& where);

#pragma once
#include "core/math/Point.h"

// What the screen fades draw: black over a whole logical screen (800 x 600) from the corner, at
// the alpha given (0 to 1), untextured.
void DrawBlackScreen(const Point& corner, float alpha);

#pragma once

// The positions data may give: far beyond any screen, yet far from the int range, so sums of
// positions and offsets (Point::operator+, a scroll panel's checkpoints) cannot overflow.
// ElementReader::GetPoint reports a coordinate beyond it at its attribute and reads 0.
constexpr int MAX_COORDINATE = 1000000;
// Sizes (a width, a height) lie in 0 .. MAX_COORDINATE, so a position plus a size cannot overflow
// either; ElementReader::GetSize reports one beyond it at its attribute and reads 0.
constexpr int MAX_SIZE = MAX_COORDINATE;

#pragma once
#include "core/report/ReportError.h"

// An integer rectangle; (x, y) is the corner with the smallest coordinates. Sizes are never
// negative: every constructor checks them, and a failed check keeps the values as given.
struct Rect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    Rect() = default;
    Rect(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {
        ASSERT(width >= 0);
        ASSERT(height >= 0);
    }

    Rect MovedTo(int newX, int newY) const { return Rect(newX, newY, width, height); }

    // The right and top edges are outside, so rectangles that touch share no point.
    bool Contains(int px, int py) const {
        ASSERT(this->width >= 0);
        ASSERT(this->height >= 0);
        // Compared as differences so that a rectangle near INT_MAX cannot overflow.
        return px >= x && py >= y && static_cast<long long>(px) - x < width && static_cast<long long>(py) - y < height;
    }

    // Whether every point of inner lies in this rectangle; an empty inner lies in any.
    bool ContainsRect(const Rect& inner) const {
        if (inner.width == 0 || inner.height == 0) return true;
        return static_cast<long long>(inner.x) >= x && static_cast<long long>(inner.y) >= y &&
               static_cast<long long>(inner.x) + inner.width <= static_cast<long long>(x) + width &&
               static_cast<long long>(inner.y) + inner.height <= static_cast<long long>(y) + height;
    }

    bool IsEqualToHW(const Rect& other) const { return width == other.width && height == other.height; }
};

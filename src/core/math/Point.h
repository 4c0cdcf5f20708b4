/*
 * Holds a plain integer pair with componentwise arithmetic. Unlike FPoint it checks no range.
 */
#pragma once

// An integer point: pixel positions, sizes and grid cells. No invariant.
struct Point {
    int x = 0;
    int y = 0;

    Point() = default;
    Point(int x_, int y_) : x(x_), y(y_) {}

    Point operator+(const Point& p) const { return Point(x + p.x, y + p.y); }
    Point operator-(const Point& p) const { return Point(x - p.x, y - p.y); }
    Point& operator+=(const Point& p) {
        x += p.x;
        y += p.y;
        return *this;
    }
    Point& operator-=(const Point& p) {
        x -= p.x;
        y -= p.y;
        return *this;
    }
    // Scales both coordinates by one factor, so Point(3, -2) * 4 gives (12, -8).
    Point operator*(int s) const { return Point(x * s, y * s); }
    bool operator==(const Point& p) const { return x == p.x && y == p.y; }
    bool operator!=(const Point& p) const { return !(*this == p); }
};

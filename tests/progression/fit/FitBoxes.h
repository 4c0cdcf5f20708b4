#pragma once
// What the text-fit checks share about boxes.
#include "core/math/Rect.h"
#include "gui/text/StaticTextControl.h"

#include <algorithm>
#include <vector>

// Whether two boxes share some area; boxes that only touch do not.
inline bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// The box of what a text control draws, from the points its runs give (sizes rounded); empty
// when it draws nothing.
inline Rect DrawnTextBox(StaticTextControl& text) {
    std::vector<FPoint> points;
    text.AddPoints(points);
    if (points.empty()) return Rect();
    float left = points[0].GetX(), right = left, bottom = points[0].GetY(), top = bottom;
    for (const FPoint& p : points) {
        left = std::min(left, p.GetX());
        right = std::max(right, p.GetX());
        bottom = std::min(bottom, p.GetY());
        top = std::max(top, p.GetY());
    }
    return Rect(int(left), int(bottom), int(right - left + 0.5f), int(top - bottom + 0.5f));
}

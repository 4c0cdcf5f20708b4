#pragma once
#include "core/report/ReportError.h"

// Within this range a float holds every integer, so positions convert to pixels without gaps.
constexpr float INT_FLOAT_RANGE = 16777216.0f;

// A plain pair of floats with the same range as FPoint, used by the movie player's key tracks.
struct FloatPoint {
    float x = 0.0f;
    float y = 0.0f;

    FloatPoint() = default;
    FloatPoint(float x_, float y_) : x(x_), y(y_) {
        ASSERT(-INT_FLOAT_RANGE <= x && x <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= y && y <= INT_FLOAT_RANGE);
    }

    FloatPoint operator-(const FloatPoint& a) const {
        ASSERT(-INT_FLOAT_RANGE <= x && x <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= y && y <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= a.x && a.x <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= a.y && a.y <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= x - a.x && x - a.x <= INT_FLOAT_RANGE);
        ASSERT(-INT_FLOAT_RANGE <= y - a.y && y - a.y <= INT_FLOAT_RANGE);
        return FloatPoint(x - a.x, y - a.y);
    }
};

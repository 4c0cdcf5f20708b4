#pragma once

// Where a fish is or is going: x and a logical height y (growing upwards, like the screen's y)
// and a depth level z from 0 (back) to 280 (front). Copied by value.
struct FishPoint {
    float x = 0.0f;
    float y = 0.0f;
    int z = 0;

    FishPoint() = default;
    FishPoint(float x_, float y_, int z_) : x(x_), y(y_), z(z_) {}
};

// The front depth level; a fish's depth as a fraction is z / FRONT_LEVEL.
constexpr int FRONT_LEVEL = 280;

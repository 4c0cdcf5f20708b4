#pragma once
#include "aquarium/clients/FishPoint.h"

// A destination waiting in a fish's way. Copied by value.
struct WayPoint {
    FishPoint where;
    // Seconds the fish should take to get there; -1 is no time budget.
    float time = -1.0f;
    // The slope, in degrees, with which the leg arrives (positive rises in the direction of travel).
    float endAngle = 0.0f;
    // The leg ends with the fish's mouth on a point: it slows down and eases out.
    bool precise = false;

    WayPoint() = default;
    WayPoint(const FishPoint& where_, float time_, float endAngle_, bool precise_)
        : where(where_), time(time_), endAngle(endAngle_), precise(precise_) {}
};

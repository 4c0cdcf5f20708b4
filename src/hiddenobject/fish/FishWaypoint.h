#pragma once
#include "core/math/FPoint.h"

#include <string>

// A point a hidden-object fish swims to; the tag tells its owner what reaching it means (empty
// for the random waypoints the fish draws itself).
struct FishWaypoint {
    FPoint point;
    std::string tag;
};

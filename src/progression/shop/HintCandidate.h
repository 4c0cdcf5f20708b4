#pragma once
#include <string>

// One item a fish might wish for: affordable, not owned, in a category below its stage.
struct HintCandidate {
    std::string id;
    int cost = 0;
    float utility = 0.0f;
    int category = 0;
    std::string iconTextureId;
};

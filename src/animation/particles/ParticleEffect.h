#pragma once
#include "animation/particles/ParticleSystem.h"

#include <vector>

// A named effect: a position, a clock and an ordered list of particle systems, each starting at
// its own bornTime. The effect library keeps the prototypes read from effect files; every running
// effect is a copy of one, and copying copies every system deeply.
class ParticleEffect {
public:
    float _x = 0;
    float _y = 0;
    float _time = 0;          // seconds since the last reset
    bool _finished = false;
    bool _paused = false;
    std::vector<ParticleSystem> _systems;   // update and draw order
};

#pragma once
#include "core/math/FPoint.h"

// A slow random wobble: a point that runs round a circle of radius amplitude, at a speed drawn
// anew from [speedMin, speedMax) at every step, so that neighbours started alike drift apart.
// Water plants, sails, tentacles, light rays, fish and a few controls move by it. A plain record,
// copied by value; every draw comes from the game's one generator (Math::randomRange), so a
// seeded generator gives the same wobble every time.
struct Oscillator {
    float amplitude = 0.0f;  // pixels
    float phase = 0.0f;      // radians
    float speedMin = 0.0f;   // radians per second
    float speedMax = 0.0f;
    float offsetX = 0.0f;  // the point on the circle: (-sin(phase), cos(phase)) * amplitude
    float offsetY = 0.0f;

    // A random phase in [0, 2 pi), drawn first; then the amplitude, drawn from [a, b) when a < b
    // and otherwise from [a, a) (a itself, at most 0.001 less); the speeds as given.
    Oscillator& Init(float a, float b, float minSpeed, float maxSpeed);
    // One step of dt seconds. A step above 0.1 s moves nothing (the wobble pauses rather than
    // jumps after a stall), though it still draws its speed. The offset follows the new phase;
    // a phase past 2 pi is then brought back by one turn.
    void Update(float dt);
    // The same step without the offset, which keeps its last value: for a wobble whose offset
    // nobody reads, whose phase and draws must still go on as Update's (the sine and cosine are
    // most of a step).
    void Advance(float dt);

    FPoint GetOffset() const { return FPoint(offsetX, offsetY); }

private:
    void ComputeOffset();
};

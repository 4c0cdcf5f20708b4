#pragma once
#include "animation/particles/ParticleSystem.h"

#include <vector>

// A named effect: a position, a clock and an ordered list of particle systems, each starting at
// its own bornTime. The effect library keeps the prototypes read from effect files; every running
// effect is a copy of one, and copying copies every system deeply.
//
// A system of a running effect is waiting until the effect's time reaches its bornTime, then
// running, then finished once every particle has died after its emission stopped (at
// deadCountTime when needStartDeadCounter is set, or after Finish).
class ParticleEffect {
public:
    // Back to time 0: every system waits for its bornTime again, placed at (x, y). Paused is left
    // as it is.
    void Reset();
    // Advances the clock by dt (nothing while paused): systems whose bornTime has come start and
    // catch up the time since it, running ones step. The effect is finished one update after its
    // last system finished: the flags are read before the systems step. An effect without
    // systems is finished after its first update.
    void Update(float dt);
    // Draws every started system at (x, y).
    void Draw();
    // A graceful end: systems not yet born never start, running ones stop emitting, and the
    // effect finishes when their particles have lived out their lives.
    void Finish();
    // True when some system never stops by itself, so the effect only ends when told to.
    bool IsInfinite() const;
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }

    float _x = 0;
    float _y = 0;
    float _time = 0;  // seconds since the last reset
    bool _finished = false;
    bool _paused = false;
    std::vector<ParticleSystem> _systems;  // update and draw order
};

/*
 * Runs an effect's systems on one clock. Reset rearms them, and Update starts each system at its
 * bornTime and retires it once its dead count reaches its pool size. Draw places the started
 * systems at the effect's position, and Finish ends them early. The systems' _waiting, _finished,
 * _emitting and _stopped flags are the state these methods share with ParticleSystem::Update.
 */
#include "animation/particles/ParticleEffect.h"

#include <algorithm>

void ParticleEffect::Reset() {
    _time = 0;
    _finished = false;
    for (ParticleSystem& system : _systems) {
        system._finished = false;
        system._waiting = true;
        system._x = _x;
        system._y = _y;
        // The position is set before system.Reset, so its emission places the particles at the
        // effect's position.
        system.Reset();
    }
}

void ParticleEffect::Update(float dt) {
    if (_paused) return;
    _time += dt;
    bool allFinished = true;
    for (ParticleSystem& system : _systems) {
        if (!system._finished) allFinished = false;
        if (_time >= system._bornTime && !system._finished) {
            // The starting step catches up the time since the system's birth; dt follows below.
            if (system._waiting) system.Update(_time - system._bornTime);
            system._waiting = false;
        }
        if (system._waiting) continue;
        system.Update(dt);
        // The stop time is measured on the system's own elapsed time, which includes the catch-up
        // step.
        if (system._needStartDeadCounter && system._elapsed >= system._deadCountTime) {
            system._emitting = false;
            system._stopped = true;
        }
        // Only deaths after the stop are counted, so this equality holds once every particle has
        // lived out its life after _stopped was set.
        if (system._deadCount == system.GetParticleCount()) {
            system._waiting = true;
            system._finished = true;
        }
    }
    if (allFinished) _finished = true;
}

void ParticleEffect::Draw() {
    for (ParticleSystem& system : _systems) {
        if (system._waiting) continue;
        system._x = _x;
        system._y = _y;
        system.Draw();
    }
}

void ParticleEffect::Finish() {
    for (ParticleSystem& system : _systems) {
        if (system._waiting) {
            system._finished = true;
        } else {
            system._emitting = false;
            system._stopped = true;
        }
    }
}

bool ParticleEffect::IsInfinite() const {
    return std::any_of(
        _systems.begin(), _systems.end(), [](const ParticleSystem& system) { return !system._needStartDeadCounter; });
}

#pragma once
#include "animation/particles/ParticleFixture.h"

#include "animation/particles/ParticleEffect.h"

#include <initializer_list>

// Small effects built in code on the particle fixture: systems of one or a few particles whose
// lives are known, so a test can say in which update each one ends.
class EffectFixture : public ParticleFixture {
protected:
    // A system of `count` particles that all live `life` seconds, emitted at once.
    ParticleSystem System(int count, float life) {
        return Define("numOfParticles='" + std::to_string(count) + "' lifeInitial='" + std::to_string(life) + "'",
            "<Param name='size' initial='4'/><Param name='alpha' initial='255'/>");
    }
    // The system as an effect file places it: its start time and its stop rule.
    static ParticleSystem Placed(ParticleSystem system, float bornTime, bool stops, float deadCountTime = 0) {
        system._bornTime = bornTime;
        system._needStartDeadCounter = stops;
        system._deadCountTime = deadCountTime;
        return system;
    }
    static ParticleEffect Effect(std::initializer_list<ParticleSystem> systems) {
        ParticleEffect effect;
        effect._systems.assign(systems.begin(), systems.end());
        return effect;
    }
    // A finite one-system effect whose particle ends in its second update of 0.1 s, so the
    // effect is finished after the third; and an effect that never ends by itself.
    ParticleEffect Finite() { return Effect({Placed(System(1, 0.3f), 0, true)}); }
    ParticleEffect Infinite() { return Effect({Placed(System(1, 0.3f), 0, false)}); }

    // Puts prototypes into the effect library, as an effect file would.
    void Prototype(const std::string& name, const ParticleEffect& effect) { effectLibrary._effects[name] = effect; }
};

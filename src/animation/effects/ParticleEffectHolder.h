#pragma once
#include "animation/effects/ParticleEffectHandle.h"

#include <cstddef>
#include <list>
#include <string>

namespace Core {
class EffectObserver;
}

// A control's fire-and-forget particle effects: StartEffect copies a prototype from the effect
// library and hands the copy to the effect observer, which steps it and deletes it when it has
// finished. The holder remembers the effects it started, so its owner can draw, finish, pause
// and resume them; destroying the holder ends its effects at once.
class ParticleEffectHolder {
public:
    explicit ParticleEffectHolder(Core::EffectObserver& observer);
    // On the program's one observer.
    ParticleEffectHolder();
    // Finishes every effect and has the observer delete them at once (the effects of other
    // holders go on), so they are off the screen the same frame.
    ~ParticleEffectHolder();
    ParticleEffectHolder(const ParticleEffectHolder&) = delete;
    ParticleEffectHolder& operator=(const ParticleEffectHolder&) = delete;

    // A reset copy of the named prototype, given to the observer. An unknown name shows the
    // library's "not found" box (once: the library then keeps an empty effect under the name);
    // it, and any effect without systems, starts nothing: the handle is empty and the holder
    // keeps nothing. Callers usually move the effect through the handle and reset it again, so
    // every system starts at the new place.
    ParticleEffectHandle StartEffect(const std::string& name);

    // Draws every effect of the holder, in start order.
    void DrawAll();
    // An abrupt end: every effect is marked finished, and the next observer update deletes it,
    // particles and all. (ParticleEffect::Finish is the graceful one.)
    void FinishAll();
    void PauseAll();
    void ResumeAll();

    std::size_t GetEffectCount() const { return _effects.size(); }

private:
    friend class Core::EffectObserver;
    // The observer has deleted the effect, or is going itself.
    void Detach(ParticleEffect* effect);

    Core::EffectObserver* _observer;
    // The observer's effects this holder started, in start order. Only the observer removes
    // them, so each one is alive while it is listed.
    std::list<ParticleEffect*> _effects;
};

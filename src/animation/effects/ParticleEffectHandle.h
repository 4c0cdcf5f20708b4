#pragma once
#include "animation/particles/ParticleEffect.h"

#include <memory>

// What a holder hands out for an effect it started: the effect itself belongs to the effect
// observer, which deletes it once it has finished. The handle then reads empty instead of
// pointing at freed memory, so a caller may keep it across frames and look before it touches:
//
//   ParticleEffectHandle sparkle = _effects.StartEffect("Sparkle");
//   if (ParticleEffect* effect = sparkle.Get()) {   // empty when the name named no effect
//       effect->_x = 100;
//       effect->Reset();
//   }
//   ...
//   if (ParticleEffect* effect = sparkle.Get()) effect->Finish();   // later: it may be gone
class ParticleEffectHandle {
public:
    ParticleEffectHandle() = default;
    explicit ParticleEffectHandle(std::weak_ptr<ParticleEffect> effect) : _effect(std::move(effect)) {}

    // The effect, or null once the observer has deleted it (or for a handle of nothing).
    ParticleEffect* Get() const { return _effect.lock().get(); }
    explicit operator bool() const { return !_effect.expired(); }
    // The effect; a gone one is reported ("effect != NULL") and gives null, as a dereference of
    // an empty object pointer does.
    ParticleEffect* operator->() const;

private:
    std::weak_ptr<ParticleEffect> _effect;
};

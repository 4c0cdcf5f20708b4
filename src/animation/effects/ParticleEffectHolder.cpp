#include "animation/effects/ParticleEffectHolder.h"

#include "animation/effects/EffectObserver.h"
#include "animation/particles/EffectLibrary.h"

ParticleEffectHolder::ParticleEffectHolder(Core::EffectObserver& observer) : _observer(&observer) {}

ParticleEffectHolder::ParticleEffectHolder() : ParticleEffectHolder(Core::effectObserver) {}

ParticleEffectHolder::~ParticleEffectHolder() {
    // An empty list needs nothing of the observer, which may already be gone at exit: its
    // destructor empties the lists of the holders that outlive it.
    if (_effects.empty()) return;
    FinishAll();
    _observer->Update(0);
}

ParticleEffectHandle ParticleEffectHolder::StartEffect(const std::string& name) {
    // The library reports a name it lacks (once: it keeps an empty prototype under the name).
    // An effect without systems would show nothing and only wait for the observer to delete it.
    const ParticleEffect& prototype = effectLibrary.GetEffect(name);
    if (prototype._systems.empty()) return ParticleEffectHandle();
    ParticleEffect effect = prototype;
    effect.Reset();
    ParticleEffectHandle handle = _observer->Adopt(std::move(effect), *this);
    _effects.push_back(handle.Get());
    return handle;
}

void ParticleEffectHolder::DrawAll() {
    for (ParticleEffect* effect : _effects) effect->Draw();
}

void ParticleEffectHolder::FinishAll() {
    for (ParticleEffect* effect : _effects) effect->_finished = true;
}

void ParticleEffectHolder::PauseAll() {
    for (ParticleEffect* effect : _effects) effect->Pause();
}

void ParticleEffectHolder::ResumeAll() {
    for (ParticleEffect* effect : _effects) effect->Resume();
}

void ParticleEffectHolder::Detach(ParticleEffect* effect) { _effects.remove(effect); }

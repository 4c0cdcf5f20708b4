/*
 * Defines the global observer. Each update steps every entry first, then a second pass erases the
 * finished ones. It detaches each from its holder before erasing, so the holder's raw pointers
 * never outlive their effect.
 */
#include "animation/effects/EffectObserver.h"

#include "animation/effects/ParticleEffectHolder.h"

namespace Core {

EffectObserver effectObserver;

EffectObserver::EffectObserver() : IController("EffectObserver") {}

EffectObserver::~EffectObserver() {
    for (Entry& entry : _entries) entry.holder->Detach(entry.effect.get());
}

void EffectObserver::Update(float dt) {
    if (dt > MAX_STEP) dt = MAX_STEP;
    for (Entry& entry : _entries) entry.effect->Update(dt);
    for (auto i = _entries.begin(); i != _entries.end();) {
        if (i->effect->_finished) {
            i->holder->Detach(i->effect.get());
            i = _entries.erase(i);
        } else {
            ++i;
        }
    }
}

ParticleEffectHandle EffectObserver::Adopt(ParticleEffect&& effect, ParticleEffectHolder& holder) {
    _entries.push_back(Entry{std::make_shared<ParticleEffect>(std::move(effect)), &holder});
    // The handle's weak link comes from the entry's shared pointer, so erasing the entry empties
    // every handle to it.
    return ParticleEffectHandle(_entries.back().effect);
}

}  // namespace Core

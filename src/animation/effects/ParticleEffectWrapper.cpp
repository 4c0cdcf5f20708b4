/*
 * Copies the library's named effect, places it at the point unless it is already finished, then
 * restarts it.
 */
#include "animation/effects/ParticleEffectWrapper.h"

#include "animation/particles/EffectLibrary.h"

ParticleEffectWrapper::ParticleEffectWrapper(const std::string& name, float x, float y)
    : _effect(effectLibrary.GetEffect(name)) {
    if (!_effect._finished) {
        _effect._x = x;
        _effect._y = y;
    }
    _effect.Reset();
}

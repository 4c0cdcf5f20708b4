/*
 * Arrow operator: locks the weak link once, asserts it is non-null, and returns the result either
 * way.
 */
#include "animation/effects/ParticleEffectHandle.h"

#include "core/report/ReportError.h"

ParticleEffect* ParticleEffectHandle::operator->() const {
    ParticleEffect* effect = Get();
    ASSERT(effect != NULL);
    return effect;
}

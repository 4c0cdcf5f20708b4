#pragma once
#include "animation/particles/ParticleEffect.h"
#include "core/object/Interface.h"

#include <string>

// One particle effect a control fires at a point and forgets: a copy of a named prototype from
// the effect library, placed and started. Lists of them (ParticleEffectWrapperList) run them
// until they end; a control that shows one effect at a time may hold a single wrapper.
class ParticleEffectWrapper : public Interface {
public:
    // An unknown name shows the library's "not found" box and gives an effect without systems,
    // which is finished after its first update.
    ParticleEffectWrapper(const std::string& name, float x, float y);

    ParticleEffect _effect;
};

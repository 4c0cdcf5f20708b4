#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/math/FPoint.h"

#include <string>

// The short effects a tank (or a hidden-object control) fires at points and forgets: bubbles
// after a wrong click, sparkles. The list runs each one until it ends and then drops it.
class ParticleEffectCollection : public ParticleEffectWrapperList {
public:
    using ParticleEffectWrapperList::AddEffect;
    ObjectSmartPointer<ParticleEffectWrapper> AddEffect(const std::string& name, const FPoint& point) {
        return AddEffect(name, point.GetX(), point.GetY());
    }
};

#pragma once
#include "animation/effects/ParticleEffectWrapper.h"
#include "core/object/ObjectSmartPointer.h"

#include <cstddef>
#include <list>
#include <string>

// A control's running named particle effects, owned by the control itself (not by the effect
// observer): it adds them at points, advances them in its update, draws them in its draw, and
// each one is dropped in the update that finds it finished. An effect that never ends by itself
// stays until the list goes with its owner, or FinishAll.
//
// The tank's and the hidden-object controls' effect collection is the same list: it derives
// from this one and adds only the forms of AddEffect its callers use.
class ParticleEffectWrapperList {
public:
    // A started copy of the named effect at (x, y), at the end of the list. The caller may keep
    // the pointer to move or ask the effect; the list keeps its own.
    ObjectSmartPointer<ParticleEffectWrapper> AddEffect(const std::string& name, float x, float y);
    // In order: an unfinished effect is advanced by dt (a paused one stands still); an effect
    // that is finished, now or from before, is dropped at once.
    void Update(float dt);
    // Every unfinished effect, in the order they were added.
    void Draw();
    // Marks every effect finished: none is drawn any more, and the next Update drops them.
    void FinishAll();

    std::size_t GetCount() const { return _effects.size(); }

protected:
    std::list<ObjectSmartPointer<ParticleEffectWrapper>> _effects;
};

#pragma once
#include "core/object/Interface.h"

// A short programmed effect a control shows over or under its own drawing (a floating amount of
// money, a cup being awarded, a puff of bubbles). Effects are pooled objects held through
// ObjectSmartPointer; a control keeps the ones it shows in a LayeredEffectList.
class EffectBase : public Interface {
public:
    // Draws the effect in the current render state.
    virtual void Draw() = 0;
    virtual void Update(float dt) = 0;
    // True once the effect has nothing more to show.
    virtual bool IsFinished() = 0;
};

#pragma once
#include "animation/layered/LayerObject.h"
#include "animation/particles/ParticleEffect.h"

// A particle effect of a layered animation, owned and stepped by its layer (not by the effect
// observer). It is drawn at (x, y); scale, angle and pivot do not apply. While the object is
// hidden its effect stands still. "Reset" moves the effect to (x, y) and starts it again.
class LoEffect : public LayerObject {
public:
    // A copy of the named effect of the effect library (an unknown name shows the library's
    // box and gives an effect without systems), reset once.
    LoEffect(const std::string& name, const std::string& effect);

    void Draw() override;
    void Update(float dt) override;
    void Do(const std::string& command) override;

    ParticleEffect _effect;
};

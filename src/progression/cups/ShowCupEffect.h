#pragma once
#include "animation/effects/EffectBase.h"
#include "core/motion/FlarePosition.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <memory>
#include <vector>

// The sparkle of a cup being awarded: eight glowing copies of the cup picture, each starting a
// little later and shrinking from a larger size onto the cup, brightening over 2.4 s and fading
// at the end.
class ShowCupEffect : public EffectBase {
public:
    // Centred on (x, y); spread: how much larger than the cup the first copy starts.
    ShowCupEffect(float x, float y, float spread, const UsingPointer<Texture>& texture);

    void Draw() override;
    void Update(float dt) override;
    bool IsFinished() override { return _main.HasFlared(); }

private:
    struct Ray {
        float factor;
        std::unique_ptr<FlarePosition> timer;
    };

    float _x;
    float _y;
    UsingPointer<Texture> _texture;
    FlarePosition _main;
    std::vector<Ray> _rays;
};

#pragma once
#include "animation/effects/EffectBase.h"
#include "core/math/FPoint.h"
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"

#include <list>

// One bubble of a puff.
struct PufBubble {
    float drag = 0.3f;
    FPoint position;     // logical screen position
    FPoint velocity;     // units per second
    float life = 0.0f;   // seconds left
    float delay = 0.0f;  // seconds before it starts
};

// The burst of small air bubbles a fish blows at another fish (or at the cursor): the bubbles
// shoot from the mouth towards the target, slow down under their drag and rise with a sideways
// wobble until each has lived out its time. Drawn additively with the picture "bubble".
class BubblesPuf : public EffectBase {
public:
    // count bubbles at about speed units per second towards the target; the bubbles are bigger
    // for a nearer depth (0..280) of the start. A target on the start blows the bubbles with no
    // speed: they only rise.
    BubblesPuf(float fromX, float fromY, int fromZ, float toX, float toY, int toZ, int count, float speed);

    void Draw() override;
    void Update(float dt) override;
    bool IsFinished() override { return _bubbles.empty(); }

    const std::list<PufBubble>& GetBubbles() const { return _bubbles; }

private:
    UsingPointer<Texture> _texture;
    float _halfSize = 3.0f;
    std::list<PufBubble> _bubbles;
};

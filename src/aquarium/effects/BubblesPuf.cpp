/*
 * Runs one puff of bubbles as an effect. The constructor starts every bubble at one point with a
 * shared direction and a random spread of speed, life and delay. Update moves only the bubbles
 * whose delay has run out and drops each one whose life has ended. Draw shows the started bubbles
 * as squares of the bubble texture, and the effect ends once the list is empty.
 */
#include "aquarium/effects/BubblesPuf.h"

#include "core/math/Math.h"
#include "engine/render/FloatRect.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

BubblesPuf::BubblesPuf(float fromX, float fromY, int fromZ, float toX, float toY, int toZ, int count, float speed)
    : _texture(resourceManager.GetTexture("bubble")) {
    (void)toZ;
    const FPoint d(toX - fromX, toY - fromY);
    // A target 30 right and 40 down at speed 100 gives a length of 50, so v is (60, 80).
    const float length = d.Length();
    // A target on the start gives no direction: the bubbles only rise.
    const FPoint v = length > 0.0f ? d * speed / length : FPoint(0.0f, 0.0f);
    // The start is pushed 0.02 seconds along the velocity, so the bubbles appear just off the
    // mouth: with v at (60, 80) that is (1.2, 1.6).
    const FPoint start = FPoint(fromX, fromY) + v * 0.02f;
    for (int i = 0; i < count; ++i) {
        PufBubble bubble;
        bubble.drag = 0.3f;
        bubble.position = start;
        bubble.velocity = v * Math::randomRange(0.8f, 1.2f);
        bubble.life = Math::randomRange(2.0f, 4.0f);
        bubble.delay = Math::randomRange(0.0f, 0.25f);
        _bubbles.push_back(bubble);
    }
    // Depth 0 gives a half size of 3 and depth 280 a half size of 6, growing linearly between
    // them; depth 140 gives 4.5.
    _halfSize = 3.0f * (1.0f + float(fromZ) / 280.0f);
}

void BubblesPuf::Update(float dt) {
    for (auto bubble = _bubbles.begin(); bubble != _bubbles.end();) {
        bubble->delay -= dt;
        if (bubble->delay >= 0.0f) {
            ++bubble;
            continue;
        }
        bubble->life -= dt;
        FPoint& v = bubble->velocity;
        // The larger component of the velocity picks the phase, so a mostly vertical motion
        // wobbles and a mostly sideways one is slowed by the drag.
        if (Math::fabs(v.GetX()) < Math::fabs(v.GetY())) {
            // Rising: a sideways wobble.
            v = FPoint(v.GetX() + 20.0f * dt * Math::sin(Math::TWO_PI * bubble->life), v.GetY() + 100.0f * dt);
        } else {
            // Shooting out: the drag slows it while it starts to rise.
            v = v + (FPoint(0.0f, 100.0f) - v * bubble->drag) * dt;
        }
        bubble->position = bubble->position + v * dt;
        // erase returns the following bubble, so a removed bubble must not advance the iterator
        // again.
        if (bubble->life < 0.0f)
            bubble = _bubbles.erase(bubble);
        else
            ++bubble;
    }
}

void BubblesPuf::Draw() {
    if (_texture == NULL) return;
    RenderDevice& device = Render::device;
    device.SetBlendMode(BlendMode::Add);
    const float s = _halfSize;
    for (const PufBubble& bubble : _bubbles) {
        if (bubble.delay >= 0.0f) continue;
        const FPoint& p = bubble.position;
        _texture->DrawFloatRect(FloatRect(p.GetX() - s, p.GetX() + s, p.GetY() - s, p.GetY() + s), FloatRect::Whole());
    }
    // Additive blending is turned back to alpha for whatever draws next.
    device.SetBlendMode(BlendMode::Alpha);
}

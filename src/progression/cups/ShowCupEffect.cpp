/*
 * Sets up eight shrinking copies of the cup, each with its own timer, and draws them additively
 * around one point.
 */
#include "progression/cups/ShowCupEffect.h"

#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"

#include <algorithm>
#include <cmath>

ShowCupEffect::ShowCupEffect(float x, float y, float spread, const UsingPointer<Texture>& texture)
    : _x(x), _y(y), _texture(texture), _main(2.4f, true, 0.0f, 0.0f, 0.0f) {
    float delay = 0.0f;
    for (int i = 0; i < 8; ++i) {
        const float share = static_cast<float>(i) / 8.0f;
        Ray ray;
        // factor rises from spread for the first copy toward 1 with the square of i / 8: i 4 gives
        // spread + (1 - spread) * 0.25.
        ray.factor = spread + (1.0f - spread) * share * share;
        if (i == 0) {
            ray.timer.reset(new FlarePosition(1.0f, true, 0.0f, 0.0f, 0.0f));
        } else {
            // delay sums 0.5^i, giving 0.5, 0.75, 0.875 and so on, always below 1. Each timer's
            // first argument is 1 minus half the delay, so 0.75 for i 1.
            delay += std::pow(0.5f, static_cast<float>(i));
            ray.timer.reset(new FlarePosition(1.0f - delay / 2.0f, true, 0.0f, 0.0f, delay));
        }
        _rays.push_back(std::move(ray));
    }
}

void ShowCupEffect::Update(float dt) {
    _main.Update(dt);
    for (Ray& ray : _rays) ray.timer->Update(dt);
    for (Ray& ray : _rays) ComingChanges::Announce(ray.timer->SecondsUntilFlare());
}

void ShowCupEffect::Draw() {
    if (_texture == nullptr) return;
    BlendScope add(Render::device, BlendMode::Add);
    const float m = _main.GetPosition();
    // The overall alpha is 0.3 until the main timer passes 0.8, then falls to 0: it is 0.15 at
    // 0.9.
    AlphaScope group(Render::device, m > 0.8f ? (1.0f - m) * 1.5f : 0.3f);
    const Rect r = _texture->GetRectangle();
    for (const Ray& ray : _rays) {
        const float p = ray.timer->IsFlaring() ? ray.timer->GetPosition() : 1.0f;
        // At p 0 a copy is 1 + factor / 2 times the cup's size, and at p 1 it is exactly the cup's
        // size; it is fully opaque from p 0.25 on.
        const float k = 1.0f + (1.0f - p * p) * ray.factor * 0.5f;
        const float halfWidth = static_cast<float>(r.width) / 2.0f * k;
        const float halfHeight = static_cast<float>(r.height) / 2.0f * k;
        AlphaScope alpha(Render::device, std::min(4.0f * p, 1.0f));
        _texture->DrawFloatRect(
            FloatRect(_x - halfWidth, _x + halfWidth, _y - halfHeight, _y + halfHeight), FloatRect::Whole());
    }
}

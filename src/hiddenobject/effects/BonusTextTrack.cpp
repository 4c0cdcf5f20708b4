/*
 * Runs one bonus text with two Delay countdowns: one before the text shows and one for how long it
 * shows. Three splines over the shown time give its position, scale and alpha. Update advances the
 * second countdown only once the first has fired. Draw samples all three splines at the second
 * countdown's progress, from 0 to 1.
 */
#include "hiddenobject/effects/BonusTextTrack.h"

#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

BonusTextTrack::BonusTextTrack(float delay, float time, const Look& look)
    : _delay(delay), _time(time), _text(look.text), _font(look.font) {
    _path.addKey(look.from);
    _path.addKey(look.to);
    // Each spline gets its gradients only after all its keys are added, before any frame samples
    // it.
    _path.CalculateGradient(false);
    for (float key : look.scaleKeys) _scale.addKey(key);
    _scale.CalculateGradient(false);
    for (float key : look.alphaKeys) _alpha.addKey(key);
    _alpha.CalculateGradient(false);
}

void BonusTextTrack::Update(float dt) {
    _delay.Update(dt);
    if (_delay.IsFired()) _time.Update(dt);
}

void BonusTextTrack::Draw() {
    if (!_delay.IsFired() || _time.IsFired()) return;
    const float f = _time.GetProgress();
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    const FPoint at = _path.getGlobalFrame(f);
    device.Translate(at.GetX(), at.GetY(), 0.0f);
    device.ScaleUniform(_scale.getGlobalFrame(f));
    AlphaScope alpha(device, Math::clamp(0.0f, 1.0f, _alpha.getGlobalFrame(f)));
    device.SetCurrentFont(_font);
    device.PrintString(FPoint(0.0f, 0.0f), _text, 1.0f, 2, true);
}

FPoint BonusEffectPoint(const FPoint& point, float lowThreshold) {
    float x = point.GetX();
    // An x under 200 moves 50 right and an x over 600 moves 50 left, so a find at x 180 gets its
    // text at 230.
    if (x < 200.0f) {
        x += 50.0f;
    } else if (x > 600.0f) {
        x -= 50.0f;
    }
    // A y below the threshold rises by 100, any other falls by 50. With threshold 160, y 100 gives
    // 200 and y 300 gives 250.
    const float y = point.GetY() < lowThreshold ? point.GetY() + 100.0f : point.GetY() - 50.0f;
    return FPoint(x, y);
}

/*
 * Animates one floating text over the normalised time t = elapsed / life. Update moves the elapsed
 * time and the vertical offset, which grows linearly from 0 to rise over the life. Draw reads the
 * size and alpha curves at t.
 */
#include "progression/money/FloatingTextEffect.h"

#include "core/math/Color.h"
#include "core/report/ReportError.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

FloatingTextEffect::FloatingTextEffect(float x, float y, const std::string& text, float rise, float life, float scale,
    const std::string& fontName, float opacity, float delay)
    : _x(x), _y(y), _rise(rise), _scale(scale), _fontName(fontName), _text(text), _life(life), _elapsed(-delay) {
    // These are size keys, multiplied by the scale when drawn: small at both ends, full in
    // between.
    for (float key : {0.2f, 1.0f, 1.0f, 1.0f, 1.0f, 0.2f}) _size.addKey(key);
    _size.CalculateGradient(false);
    const float plateau = 0.75f * opacity;
    for (float key : {0.0f, plateau, plateau, plateau, 0.0f}) _alpha.addKey(key);
    _alpha.CalculateGradient(false);
}

void FloatingTextEffect::SetAddCoeff(float addCoeff) {
    ASSERT(0 <= addCoeff && addCoeff <= 1);
    _addCoeff = addCoeff;
}

void FloatingTextEffect::Update(float dt) {
    // Once the effect has finished, the elapsed time and the offset freeze.
    if (IsFinished()) return;
    _elapsed += dt;
    _currentRise = _rise / _life * _elapsed;
}

void FloatingTextEffect::Draw() {
    if (IsFinished() || _elapsed < 0.0f) return;
    const float t = _elapsed / _life;
    RenderDevice& device = Render::device;
    // The colour is reset to white so that an outer colour does not tint the text.
    ColorScope white(device, Color(255, 255, 255, 255));
    MatrixScope matrix(device);
    device.Translate(_x, _y + _currentRise, 0.0f);
    float a = _alpha.getGlobalFrame(t);
    if (a > 1.0f) a = 1.0f;
    AlphaScope alpha(device, a);
    device.SetCurrentFont(_fontName);
    const float scale = _size.getGlobalFrame(t) * _scale;
    device.PrintString(FPoint(0.0f, 0.0f), _text, scale, 2, false);
    // The second print adds the same text again with the glow's alpha; at 0 it adds nothing.
    BlendScope add(device, BlendMode::Add);
    AlphaScope glow(device, _addCoeff);
    device.PrintString(FPoint(0.0f, 0.0f), _text, scale, 2, false);
}

/*
 * Reads the "texture" and "blinking" children into a data struct and checks them in the
 * constructor. Update advances a phase in [0, 1) and GetAlpha turns it into an alpha, which Draw
 * applies around the texture. A refused period leaves _isBlinking false, so Update never divides
 * by it and the alpha stays at maxAlpha.
 */
#include "gui/pictures/BlinkingTextureControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <cmath>

namespace {
// The program's own rounding of pi, which sets where within a period the picture is brightest.
constexpr float BLINK_PI = 3.1415925f;
}  // namespace

BlinkingTextureControlData BlinkingTextureControlData::Read(const ElementReader& reader) {
    BlinkingTextureControlData data;
    data.textureId = reader.GetChild("texture").GetString("textureId");
    const ElementReader blinking = reader.GetChild("blinking");
    data.period = blinking.GetFloat("period");
    data.minAlpha = blinking.GetFloat("minAlpha");
    data.maxAlpha = blinking.GetFloat("maxAlpha");
    return data;
}

BlinkingTextureControl::BlinkingTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const BlinkingTextureControlData data = BlinkingTextureControlData::Read(reader);
    _texture = LookUpTexture(reader.FindChild("texture"), "textureId", data.textureId);
    _period = data.period;
    _minAlpha = data.minAlpha;
    _maxAlpha = data.maxAlpha;
    const ElementReader blinking = reader.FindChild("blinking");
    _isBlinking = _period > 0.0f;
    // Both checks report only when a "blinking" child exists; the values are kept as read either
    // way.
    if (blinking && !_isBlinking) blinking.ReportFault("period", "_period > 0.0f");
    if (blinking && !(0.0f <= _minAlpha && _minAlpha <= _maxAlpha && _maxAlpha <= 1.0f))
        blinking.ReportFault("minAlpha", "0.0f <= _minAlpha && _minAlpha <= _maxAlpha && _maxAlpha <= 1.0f");
}

void BlinkingTextureControl::Update(float dt) {
    if (!_isBlinking) return;
    _phase += dt / _period;
    // fmod, not a loop: a long step (or a tiny period) wraps at once.
    _phase = std::fmod(_phase, 1.0f);
    if (_phase < 0.0f) _phase += 1.0f;
    // A NaN fails both comparisons and is reset here. So is a tiny negative remainder: -1e-9 plus
    // 1.0f rounds to exactly 1.0f.
    if (!(_phase >= 0.0f && _phase < 1.0f)) _phase = 0.0f;
}

float BlinkingTextureControl::GetAlpha() const {
    if (!_isBlinking) return _maxAlpha;
    // A raised cosine. Phase 0 gives cos 1 and so minAlpha; phase 0.5 gives cos(pi) = -1 and so
    // maxAlpha. With min 0.2, max 0.8 and phase 0.25 the cosine is about 0, giving 0.2 + 0.6 * 0.5
    // = 0.5.
    return _minAlpha + (_maxAlpha - _minAlpha) * 0.5f * (1.0f - std::cos(2.0f * BLINK_PI * _phase));
}

void BlinkingTextureControl::Draw() {
    if (_texture == NULL) return;
    AlphaScope alpha(Render::device, GetAlpha());
    _texture->Draw(GetScreenPos());
}

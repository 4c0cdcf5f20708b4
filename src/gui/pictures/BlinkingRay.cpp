#include "gui/pictures/BlinkingRay.h"

#include "core/math/Math.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/window/ComingChanges.h"

BlinkingRay::BlinkingRay(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : StaticTextureControl(parent, xe), _speed(Math::randomRange(0.0f, 0.3f)) {}

void BlinkingRay::Update(float dt) {
    _alpha += dt * _speed;
    // A slow ray keeps the same picture for a while: the next frame that shows a step of it.
    if (_speed != 0) ComingChanges::Announce(1.0 / 255.0 / (_speed > 0 ? _speed : -_speed));
    const bool arrived = (_speed > 0 && _alpha >= _target) || (_speed < 0 && _alpha <= _target);
    if (!arrived && _alpha > 0 && _alpha < 1) return;
    _alpha = Math::clamp(0.0f, 1.0f, _alpha);
    _target = Math::randomRange(0.1f, 1.0f);
    // The falling range reaches a little above 0, so now and then the ray rests almost still.
    _speed = _target > _alpha ? Math::randomRange(0.01f, 0.3f) : Math::randomRange(-0.3f, 0.01f);
}

void BlinkingRay::Draw() {
    AlphaScope alpha(Render::device, _alpha);
    StaticTextureControl::Draw();
}

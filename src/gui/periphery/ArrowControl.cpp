/*
 * Draws a pulsing arrow picture. Read gathers the element's values, and the constructor copies and
 * checks them. Update advances a phase in [0, 1) once per period. Draw turns the phase into a
 * stand-off distance and a squeeze.
 */
#include "gui/periphery/ArrowControl.h"

#include "core/math/Math.h"
#include "core/math/Vector3.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/pictures/PictureLookup.h"

#include <cmath>

ArrowControlData ArrowControlData::Read(const ElementReader& reader) {
    ArrowControlData data;
    data.textureId = reader.GetChild("texture").GetString("textureId");
    const ElementReader parameters = reader.GetChild("parameters");
    data.amplitude = parameters.GetFloat("amplitude");
    data.period = parameters.GetFloat("period");
    data.kx = parameters.GetFloat("kx");
    data.ky = parameters.GetFloat("ky");
    data.angle = parameters.GetFloat("angle");
    return data;
}

ArrowControl::ArrowControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const ArrowControlData data = ArrowControlData::Read(reader);
    _texture = LookUpTexture(reader.FindChild("texture"), "textureId", data.textureId);
    _amplitude = data.amplitude;
    _period = data.period;
    _kx = data.kx;
    _ky = data.ky;
    _angle = data.angle;
    // Only a positive period pulses; otherwise the phase stays at its starting 0.5, the farthest
    // point.
    _isPulsing = _period > 0.0f;
    // A missing "parameters" was reported where it was looked for.
    if (const ElementReader parameters = reader.FindChild("parameters")) {
        if (!(_amplitude > 0.0f)) parameters.ReportFault("amplitude", "_amplitude > 0");
        if (!_isPulsing) parameters.ReportFault("period", "_period > 0");
        if ((_kx == 0.0f) == (_ky == 0.0f)) parameters.ReportFault("kx", "(_kx == 0) != (_ky == 0)");
    }
}

void ArrowControl::Update(float dt) {
    ASSERT(dt > 0);
    if (!_isPulsing) return;
    // fmod, not a loop: a long step (or a tiny period) wraps at once.
    _phase = std::fmod(_phase + dt / _period, 1.0f);
    // Example: period 2, phase 0.5 and dt 3 make 2.0, which fmod wraps to 0; a negative sum is
    // lifted by 1 here.
    if (_phase < 0.0f) _phase += 1.0f;
    // Any result still outside [0, 1), such as NaN, restarts the phase at 0.
    if (!(_phase >= 0.0f && _phase < 1.0f)) _phase = 0.0f;
}

void ArrowControl::Draw() {
    if (_texture == NULL || (_kx == 0.0f && _ky == 0.0f)) return;
    // v runs from 0 at phase 0 to 1 at 0.5 and back, so s runs from 0.9 to 1.1. The cross axis
    // gets 2 - s, which keeps the area close to the original.
    const float v = std::sin(Math::PI * _phase);
    const float s = 0.9f + 0.2f * v;
    const Rect rect = _texture->GetRectangle();
    const int w = rect.width, h = rect.height;
    // How far beyond half the picture its centre stands off: half to the whole amplitude.
    const float reach = (v + 1.0f) * _amplitude / 2.0f;
    const Point p = GetScreenPos();
    RenderDevice& device = Render::device;
    MatrixScope matrix(device);
    // The order matters: translating to the position, then scaling, then offsetting means the
    // stand-off is measured in scaled units.
    device.Translate(float(p.x), float(p.y), 0.0f);
    if (_kx > 0.0f) {
        device.Scale(s, 2.0f - s, 1.0f);
        device.Translate(-float(w / 2) - reach, 0.0f, 0.0f);
    } else if (_kx < 0.0f) {
        device.Scale(s, 2.0f - s, 1.0f);
        device.Translate(float(w / 2) + reach, 0.0f, 0.0f);
    } else if (_ky > 0.0f) {
        device.Scale(2.0f - s, s, 1.0f);
        device.Translate(0.0f, -float(h) * 0.5f - reach, 0.0f);
    } else {
        device.Scale(2.0f - s, s, 1.0f);
        device.Translate(0.0f, (float(h) + (v + 1.0f) * _amplitude) * 0.5f, 0.0f);
    }
    // Rotating after the offset and drawing centred on the origin turns the picture about its own
    // centre.
    device.Rotate(Vector3(0.0f, 0.0f, 1.0f), _angle);
    _texture->DrawAt(FPoint(-float(w) * 0.5f, -float(h) * 0.5f));
}

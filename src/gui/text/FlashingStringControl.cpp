#include "gui/text/FlashingStringControl.h"

#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "gui/text/TextControlData.h"

#include <cmath>

FlashingStringControl::FlashingStringControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    FlashingStringControlData data = FlashingStringControlData::Read(reader);
    _fontName = data.fontName;
    _align = data.align;
    _text = data.text;
    _color = data.color;
    _period = data.period;
    _maxAlpha = data.maxAlpha;
    // Fonts are loaded before screens: an unknown one is reported once here, not every frame.
    _hasFont = Render::device.DoesFontExist(_fontName);
    if (!_hasFont && !_fontName.empty())
        reader.FindChild("line").ReportFault("fontName", "Render::device.DoesFontExist(_fontName)");
}

void FlashingStringControl::AcceptMessage(std::string message) {
    if (message == "flash") {
        if (_isFlashing) return;
        _isFlashing = true;
        _phase = 0.0f;
        return;
    }
    MessageReceiver::AcceptMessage(message);
}

void FlashingStringControl::Update(float dt) {
    if (!_isFlashing) return;
    // A period that is not above 0 (reported when the control was built) ends the pulse at once.
    _phase = _period > 0.0f ? _phase + dt / _period : 1.0f;
    if (_phase >= 1.0f) {
        _phase = 0.0f;
        _isFlashing = false;
    }
}

void FlashingStringControl::Draw() {
    if (!_hasFont) return;
    RenderDevice& device = Render::device;
    device.SetCurrentFont(_fontName);
    device.PrintString(GetScreenPos(), _text, 1.0f, _align, false);
    if (!_isFlashing) return;
    float value = (1.0f - std::cos(2.0f * float(M_PI) * _phase)) * _maxAlpha * 0.5f;
    if (!(0.0f <= value && value <= 1.0f)) {
        // A maxAlpha above 1: said once, and the pulse tops out at full colour.
        if (!_isPulseReported) _isPulseReported = !CHECK(0.0f <= value && value <= 1.0f);
        value = Math::clamp(0.0f, 1.0f, value);
    }
    AlphaScope alpha(device, value);
    ColorScope color(device, _color);
    device.PrintString(GetScreenPos(), _text, 1.0f, _align, false);
}

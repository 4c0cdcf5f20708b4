#include "gui/text/FlashingStringControl.h"

#include "core/math/Math.h"
#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <cmath>

FlashingStringControl::FlashingStringControl(const ObjectWeakPointer<Control>& parent,
                                             const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    const ElementReader line = reader.GetChild("line");
    _fontName = line.GetString("fontName");
    const std::string align = line.GetString("align");
    if (align == "left") {
        _align = 0;
    } else if (align == "right") {
        _align = 1;
    } else {
        if (line && align != "center") line.ReportFault("align", "align == \"center\"");
        _align = 2;
    }
    if (line) {
        const std::string name = line.GetString("resourceName");
        ReportContext where([&] { return line.DescribeLocation("attribute \"resourceName\" = \"" + name + "\""); });
        _text = resourceManager.GetString(name);
        if (!_fontName.empty() && !Render::device.DoesFontExist(_fontName))
            line.ReportFault("fontName", "Render::device.DoesFontExist(_fontName)");
        _hasFont = Render::device.DoesFontExist(_fontName);
    }
    const ElementReader flash = reader.GetChild("flash");
    if (flash) {
        _color = flash.GetColor("color");
        _period = flash.GetFloat("period");
        if (!(_period > 0.0f)) flash.ReportFault("period", "_period > 0.0f");
        _maxAlpha = flash.GetFloat("maxAlpha");
        if (!(_maxAlpha > 0.0f)) flash.ReportFault("maxAlpha", "_maxAlpha > 0.0f");
    }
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

/*
 * Resolves the text and checks the font once, at construction. Update advances a clock and the
 * fade-in alpha. Draw uses both to print the text twice, the second time additively as a glow.
 * Without the font Draw does nothing, but the clock and alpha still run.
 */
#include "gui/motion/sensors/ClickToStartControl.h"

#include "core/report/ReportContext.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"
#include "engine/resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

ClickToStartControlData ClickToStartControlData::Read(const ElementReader& reader) {
    ClickToStartControlData data;
    data.resourceName = reader.GetString("resourceName");
    data.fontName = reader.GetString("fontName");
    return data;
}

ClickToStartControl::ClickToStartControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader reader(xe);
    const ClickToStartControlData data = ClickToStartControlData::Read(reader);
    _fontName = data.fontName;
    // An empty resource name leaves the text empty instead of looking it up.
    if (!data.resourceName.empty()) {
        // The context names the attribute for any error raised while it lives, which covers the
        // lookup.
        ReportContext where(
            [&] { return reader.DescribeLocation("attribute \"resourceName\" = \"" + data.resourceName + "\""); });
        _text = resourceManager.GetString(data.resourceName);
    }
    // Fonts are loaded before screens: an unknown one is reported once here, not every frame.
    _hasFont = Render::device.DoesFontExist(_fontName);
    // An empty font name is not reported, yet it still disables drawing when the device has no
    // such font.
    if (!_hasFont && !_fontName.empty()) {
        ReportContext where([&] { return reader.DescribeLocation("attribute \"fontName\" = \"" + _fontName + "\""); });
        REPORT_ERROR("font '" + _fontName + "' not found");
    }
}

void ClickToStartControl::Update(float dt) {
    _time += dt;
    // The alpha rises by 2 per second from 0 and reaches 1 after 0.5 s; for example, it is 0.25
    // after 0.125 s.
    _alpha = std::min(1.0f, _alpha + 2 * dt);
}

void ClickToStartControl::Draw() {
    if (!_hasFont) return;
    RenderDevice& device = Render::device;
    device.SetCurrentFont(_fontName);
    // |sin(4t)| lies in [0, 1] and repeats every pi/4 s. The scale therefore runs from 1.01 to
    // 1.05, and the glow's alpha reaches at most half the fade.
    const float pulse = std::fabs(std::sin(4 * _time));
    const float scale = pulse * 0.04f + 1.01f;
    const Point at = GetScreenPos();
    {
        // The alpha scope closes before the glow, so each print gets its own alpha.
        AlphaScope fade(device, _alpha);
        device.PrintString(at, _text, scale, 2, true);
    }
    // The glow: the same line once more, added over it.
    BlendScope add(device, BlendMode::Add);
    AlphaScope glow(device, pulse * _alpha * 0.5f);
    device.PrintString(at, _text, scale, 2, true);
}

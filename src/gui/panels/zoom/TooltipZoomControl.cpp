/*
 * Animates one zoom factor on messages. "show" and "hide" each rebuild a four-key curve and reset
 * the elapsed time, and every update samples the curve at elapsed / showTime and sets both
 * factors. Before the first such message the curve has no keys, so the zoom read from XML stays.
 */
#include "gui/panels/zoom/TooltipZoomControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

#include <algorithm>

TooltipZoomControl::TooltipZoomControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonZoomControl(parent, xe), MessageReceiver(xe), _data(TooltipZoomData::Read(ElementReader(xe))) {
    _elapsed = _data.showTime;
    SetZoom(_data.zoom, _data.zoom);
}

void TooltipZoomControl::Start(std::initializer_list<float> keys) {
    // Cleared first so that a show during a hide replaces the curve. The zoom restarts from the
    // new first key, not from the current zoom.
    _curve.Clear();
    for (float key : keys) _curve.addKey(key);
    _curve.CalculateGradient(false);
    _elapsed = 0.0f;
}

void TooltipZoomControl::Update(float dt) {
    ASSERT(dt > 0.0f);
    // Clamped at showTime, so after the time has passed each update holds the curve's last key.
    _elapsed = std::min(_elapsed + dt, _data.showTime);
    if (!_curve.keys.empty()) {
        // A show time that is not positive (reported) plays the curve's end at once.
        const float progress = _data.showTime > 0.0f ? _elapsed / _data.showTime : 1.0f;
        const float zoom = _curve.getGlobalFrame(progress);
        SetZoom(zoom, zoom);
    }
    CommonZoomControl::Update(dt);
}

void TooltipZoomControl::AcceptMessage(std::string message) {
    if (message == "show") {
        Start({0.00001f, 0.8f, 1.2f, 1.0f});
    } else if (message == "hide") {
        Start({1.0f, 1.2f, 0.8f, 0.00001f});
    } else {
        // Any other message goes to the base receiver's handling.
        MessageReceiver::AcceptMessage(message);
    }
}

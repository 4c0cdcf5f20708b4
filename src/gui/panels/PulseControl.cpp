/*
 * Plays a four-key spline of zoom factors over "pulseTime". Each update advances the progress by
 * dt / pulseTime, clamps it at 1, and sets both factors to the curve's value there.
 */
#include "gui/panels/PulseControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

PulseControl::PulseControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonZoomControl(parent, xe), MessageReceiver(xe) {
    const ElementReader reader(xe);
    _pulseTime = reader.GetFloat("pulseTime");
    // A pulse of no time (reported) is over at its first update.
    if (reader.Has("pulseTime") && !(_pulseTime > 0.0f)) reader.ReportFault("pulseTime", "_pulseTime > 0.0f");
    for (float key : {1.0f, 0.95f, 1.0f, 1.0f}) _curve.addKey(key);
    _curve.CalculateGradient(false);
    // Set before the first draw because CommonZoomControl starts with zero factors, which it would
    // report, and it would then hide the children.
    SetZoom(1.0f, 1.0f);
}

void PulseControl::Update(float dt) {
    CommonZoomControl::Update(dt);
    if (!_isInPulse) return;
    // A time that is not positive jumps straight to 2, which the clamp turns into the end.
    // Example: pulseTime 0.5 and dt 0.25 give 0.5, then 1.0 (still in the pulse), then 1.5, which
    // clamps to 1 and ends the pulse.
    _progress = _pulseTime > 0.0f ? _progress + dt / _pulseTime : 2.0f;
    if (_progress > 1.0f) {
        _progress = 1.0f;
        _isInPulse = false;
    }
    const float zoom = _curve.getGlobalFrame(_progress);
    SetZoom(zoom, zoom);
}

void PulseControl::AcceptMessage(std::string message) {
    if (message == "pulse") {
        ASSERT(!_isInPulse);
        // Progress restarts from 0 even when the assertion above fires.
        _progress = 0.0f;
        _isInPulse = true;
    } else {
        ASSERT(false);
    }
}

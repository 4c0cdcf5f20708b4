#pragma once
#include "core/math/SplinePath.h"
#include "core/messages/MessageReceiver.h"
#include "gui/panels/zoom/CommonZoomControl.h"

#include <string>

// Its children at zoom 1, dipping to 95 % and back once on "pulse": a third of the way through
// the "pulseTime" they are smallest, at two thirds they are whole again. A "pulse" during a pulse
// is reported and restarts it; the pulse ends with the first update after its time, and only then
// is the next one welcome. XML: "pulseTime" (seconds), "messageReceiver".
class PulseControl : public CommonZoomControl, public MessageReceiver {
public:
    PulseControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Update(float dt) override;
    void AcceptMessage(std::string message) override;

    bool IsInPulse() const { return _isInPulse; }

private:
    float _pulseTime = 0.0f;
    float _progress = 0.0f;  // 0 to 1 through the pulse
    bool _isInPulse = false;
    SplinePath<float> _curve;
};

/*
 * Reads an alpha fader's start and speed, then in each update moves the current alpha toward a
 * target by speed times the frame time before updating the children. Draw wraps the children's
 * drawing in an alpha scope at the current value. Messages set the target, and also the current
 * value when the message is a jump or the speed is 0.
 */
#include "gui/motion/AlphaChangeControl.h"

#include "core/convert/Float.h"
#include "core/convert/String.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderScopes.h"

#include <algorithm>
#include <cmath>

AlphaChangeControlData AlphaChangeControlData::Read(const ElementReader& reader) {
    AlphaChangeControlData data;
    // A missing start gives 0.
    data.start = reader.GetFloatOrDef("start", 0.0f);
    // Used all the same.
    if (!(data.start == 0.0f || data.start == 1.0f))
        reader.ReportFault("start", "_currentAlpha == 0.0f || _currentAlpha == 1.0f");
    const ElementReader speed = reader.GetChild("speed");
    data.speed = speed.GetFloat("value");
    // The negated test also catches NaN, which compares false with everything.
    if (!(data.speed >= 0.0f)) {
        speed.ReportFault("value", "_speed >= 0.0f");
        // A fade that would run away from its target changes at once instead.
        data.speed = 0.0f;
    }
    return data;
}

AlphaChangeControl::AlphaChangeControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {
    const AlphaChangeControlData data = AlphaChangeControlData::Read(ElementReader(xe));
    _currentAlpha = _destinationAlpha = data.start;
    _speed = data.speed;
}

void AlphaChangeControl::AcceptMessage(std::string message) {
    const bool isChange = String::IsHeadCut(message, "change alpha to ");
    if (isChange || String::IsHeadCut(message, "jump alpha to ")) {
        const float alpha = Float::Parse(message);
        // Not a number would be compared, and reported, in every update.
        if (!CHECK(!std::isnan(alpha))) return;
        _destinationAlpha = alpha;
        // A jump, or any change at speed 0, lands at once; otherwise Update closes the gap over
        // later frames.
        if (!isChange || _speed == 0.0f) _currentAlpha = alpha;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void AlphaChangeControl::Update(float dt) {
    if (_currentAlpha < _destinationAlpha) {
        // Worked: alpha 0.2, target 1, speed 2 and dt 0.5 give min(1.2, 1) = 1, so the fade never
        // overshoots its target.
        _currentAlpha = std::min(_currentAlpha + dt * _speed, _destinationAlpha);
    } else if (_currentAlpha > _destinationAlpha) {
        _currentAlpha = std::max(_currentAlpha - dt * _speed, _destinationAlpha);
    } else {
        ASSERT(_currentAlpha == _destinationAlpha);
    }
    FixedChildrenListControl::Update(dt);
}

void AlphaChangeControl::Draw() {
    // The scope lives until Draw returns, so only the children's drawing sees this alpha.
    AlphaScope alpha(Render::device, _currentAlpha);
    FixedChildrenListControl::Draw();
}

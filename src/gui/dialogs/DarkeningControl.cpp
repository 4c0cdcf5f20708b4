/*
 * Darkens the screen to black over CHANGE_TIME and, in the frame it becomes wholly black, sends
 * the child "message"'s value to its receiver once.
 */
#include "gui/dialogs/DarkeningControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/dialogs/ScreenFade.h"

#include <algorithm>

DarkeningControl::DarkeningControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const ElementReader message = ElementReader(xe).GetChild("message");
    _message = message.GetString("value");
    _receiver = message.GetString("receiver");
}

void DarkeningControl::Update(float dt) {
    ASSERT(dt > 0.0f);
    // Taken before the step, so the message goes only on the transition to full black and not on
    // every later frame.
    const bool wasDark = _time >= CHANGE_TIME;
    _time = std::min(std::max(_time + dt, 0.0f), CHANGE_TIME);
    // An empty receiver darkens the screen without sending anything.
    if (!wasDark && _time >= CHANGE_TIME && !_receiver.empty()) SendMessage(_receiver, _message);
}

void DarkeningControl::Draw() {
    ASSERT(0.0f <= _time && _time <= CHANGE_TIME);
    // Opacity rises with the time; halfway through CHANGE_TIME the black is half opaque.
    DrawBlackScreen(GetScreenPos(), _time / CHANGE_TIME);
}

/*
 * Derives one flag from each move, whether a child claimed it, and sends "active" or "normal" only
 * when the flag changes. Repeated moves in the same state send nothing. The destructor sends
 * "normal" if the flag is still set, so every "active" is followed by a "normal".
 */
#include "gui/motion/sensors/MouseHandledSensorControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"

MouseHandledSensorControlData MouseHandledSensorControlData::Read(const ElementReader& reader) {
    MouseHandledSensorControlData data;
    const ElementReader message = reader.GetChild("message");
    data.receiver = message.GetString("receiver");
    data.activeMessage = message.GetString("active");
    data.normalMessage = message.GetString("normal");
    return data;
}

MouseHandledSensorControl::MouseHandledSensorControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), _data(MouseHandledSensorControlData::Read(ElementReader(xe))) {}

MouseHandledSensorControl::~MouseHandledSensorControl() {
    if (_isChildActive) SendMessage(_data.receiver, _data.normalMessage);
}

void MouseHandledSensorControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Both flags are read before the children run, so only changes made by the children count.
    const bool wasConfirmed = move->IsCaptureConfirmed();
    const bool wasHandled = move->IsMouseHandled();
    FixedChildrenListControl::MouseMove(event);
    // While the mouse is captured, a child counts only if it confirmed the capture during this
    // very move. A press held by a control outside the children therefore leaves the flag false.
    const bool newChildActive = !wasHandled && move->IsMouseHandled() &&
                                (!move->IsMouseCaptured() || (!wasConfirmed && move->IsCaptureConfirmed()));
    if (!_isChildActive && newChildActive) {
        _isChildActive = true;
        SendMessage(_data.receiver, _data.activeMessage);
    } else if (_isChildActive && !newChildActive) {
        _isChildActive = false;
        SendMessage(_data.receiver, _data.normalMessage);
    }
    ASSERT(_isChildActive == newChildActive);
}

/*
 * Update counts down from "time". A press, a release, or a move to a new position resets the
 * count, and first sends onAction if the count had run out. onIdle goes out on the update where
 * the count crosses zero. After that Update does nothing until activity restarts the count.
 */
#include "gui/motion/sensors/MouseMovingListenControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/window/ComingChanges.h"
#include "gui/framework/input/MouseMoveEvent.h"

MouseMovingListenControlData MouseMovingListenControlData::Read(const ElementReader& reader) {
    MouseMovingListenControlData data;
    data.time = reader.GetFloat("time");
    const ElementReader messages = reader.GetChild("messages");
    data.receiver = messages.GetString("receiver");
    data.onAction = messages.GetString("onAction");
    data.onIdle = messages.GetString("onIdle");
    return data;
}

MouseMovingListenControl::MouseMovingListenControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), _data(MouseMovingListenControlData::Read(ElementReader(xe))) {
    _timeLeft = _data.time;
}

void MouseMovingListenControl::OnPressOrRelease() {
    // For example, with time 3, a click 1 s after the last move only resets the count to 3. A
    // click after onIdle sends onAction first, then resets.
    if (_timeLeft <= 0) SendMessage(_data.receiver, _data.onAction);
    _timeLeft = _data.time;
}

// Keys and the rest arrive at the unchanged mouse position, so they count as no movement.
void MouseMovingListenControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    const MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL) || move->GetMousePos() == _lastMousePos) return;
    if (_timeLeft <= 0) SendMessage(_data.receiver, _data.onAction);
    _timeLeft = _data.time;
    _lastMousePos = move->GetMousePos();
}

void MouseMovingListenControl::Update(float dt) {
    if (_timeLeft <= 0) return;
    _timeLeft -= dt;
    if (_timeLeft <= 0) SendMessage(_data.receiver, _data.onIdle);
    // While time remains, it is passed on every update; the update that reaches zero passes
    // nothing.
    if (_timeLeft > 0) ComingChanges::Announce(_timeLeft);
}

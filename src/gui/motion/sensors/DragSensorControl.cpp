/*
 * Holds at most one armed receiver and message, set by "on" and cleared by "off" or by firing.
 * MouseMove fires only on a captured move that nothing has claimed.
 */
#include "gui/motion/sensors/DragSensorControl.h"

#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "gui/framework/input/MouseMoveEvent.h"

DragSensorControl::DragSensorControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

void DragSensorControl::AcceptMessage(std::string message) {
    if (String::IsHeadCut(message, "on ")) {
        ASSERT(_receiverName == "");
        // Once IsHeadCut removes the prefix, "on door/open now" gives receiver "door" and message
        // "open now".
        const size_t slashPos = message.find('/');
        if (!CHECK(slashPos != std::string::npos)) return;
        _receiverName = message.substr(0, slashPos);
        _message = message.substr(slashPos + 1);
        ASSERT(_receiverName != "");
        ASSERT(_message != "");
    } else if (String::IsHeadCut(message, "off ")) {
        if (!CHECK(_receiverName != "")) return;
        // The name after "off" is only asserted to match; any name disarms the sensor.
        ASSERT(message == _receiverName);
        _receiverName.clear();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void DragSensorControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    if (!move->IsMouseCaptured() || move->IsMouseHandled() || _receiverName.empty()) return;
    // The receiver is copied and cleared first, so the sensor is already disarmed while the
    // message is sent.
    const std::string receiver = _receiverName;
    _receiverName.clear();
    SendMessage(receiver, _message);
}

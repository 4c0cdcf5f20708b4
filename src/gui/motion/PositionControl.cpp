/*
 * Answers "get screen pos" with the control's screen position as "x,y". Every other message goes
 * to MessageReceiver's own reply.
 */
#include "gui/motion/PositionControl.h"

PositionControl::PositionControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

std::string PositionControl::AcceptMessageReply(std::string message) {
    if (message != "get screen pos") return MessageReceiver::AcceptMessageReply(message);
    const Point p = GetScreenPos();
    return std::to_string(p.x) + "," + std::to_string(p.y);
}

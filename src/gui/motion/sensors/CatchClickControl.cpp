/*
 * Keeps two flags across mouse events: MouseMove records whether a child claimed the last move,
 * and MouseDown records a press taken while that held. MouseUp sends the configured message only
 * when both flags hold, and clears the press either way.
 */
#include "gui/motion/sensors/CatchClickControl.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

CatchClickControlData CatchClickControlData::Read(const ElementReader& reader) {
    CatchClickControlData data;
    const ElementReader onClick = reader.GetChild("onClick");
    data.receiver = onClick.GetString("receiver");
    data.message = onClick.GetString("message");
    return data;
}

CatchClickControl::CatchClickControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), _data(CatchClickControlData::Read(ElementReader(xe))) {}

void CatchClickControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The handled flag is read before and after the children see the move, so only a claim by a
    // child counts. A move already claimed above leaves the hover false.
    const bool wasHandled = move->IsMouseHandled();
    FixedChildrenListControl::MouseMove(event);
    _isChildHovered = !wasHandled && move->IsMouseHandled();
    if (!_isChildHovered) return;
    if (_isPressed) {
        move->RequestPressedCursor();
    } else {
        move->RequestActiveCursor();
    }
}

void CatchClickControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    FixedChildrenListControl::MouseDown(event);
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL)) return;
    // A press already captured by a child or by a control above, or made away from the children,
    // is left alone.
    if (down->IsMouseCaptured() || !_isChildHovered) return;
    down->CaptureMouse();
    _isPressed = true;
}

void CatchClickControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    FixedChildrenListControl::MouseUp(event);
    // The release counts even if it falls on a different child from the one pressed.
    const bool isClick = _isChildHovered && _isPressed;
    _isPressed = false;
    if (isClick) SendMessage(_data.receiver, _data.message);
}

/*
 * Carries a texture under the mouse for a drag that another control began. "show" loads the
 * texture and notes where the mouse is, and "reply to" names whom to answer. Mouse moves track the
 * mouse, keep the capture confirmed and mark the drag as moved once it passes the threshold. A
 * release after that goes through EndDrag, which sends "mouse up". Each "show" clears the earlier
 * reply target and the moved flag.
 */
#include "gui/motion/McMovableTextureControl.h"

#include "core/convert/String.h"
#include "core/math/FPoint.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/resources/ResourceManager.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

McMovableTextureControl::McMovableTextureControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe), MessageReceiver(xe) {}

void McMovableTextureControl::AcceptMessage(std::string message) {
    if (String::IsHeadCut(message, "show ")) {
        if (!CHECK_AS(message != "", "textureId != \"\"")) return;
        _texture = resourceManager.GetTexture(message);
        // The threshold is measured from where the mouse was last seen by MouseMove, not from a
        // press.
        _startMousePos = GetMousePos();
        _isMoved = false;
        _replyTo.clear();
    } else if (String::IsHeadCut(message, "reply to ")) {
        ASSERT(_texture != NULL);
        ASSERT(_replyTo == "");
        _replyTo = message;
        ASSERT(_replyTo != "");
    } else if (message == "hide") {
        ASSERT(_texture != NULL);
        _texture = UsingPointer<Texture>();
        _replyTo.clear();
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void McMovableTextureControl::EndDrag() {
    ASSERT(_replyTo != "");
    const std::string replyTo = _replyTo;
    _texture = UsingPointer<Texture>();
    _replyTo.clear();
    // Forgotten first: the caller may start the next drag at once.
    if (!replyTo.empty()) SendMessage(replyTo, "mouse up");
}

void McMovableTextureControl::MouseDown(ObjectWeakPointer<MouseDownEvent> event) {
    MouseDownEvent* down = event.GetIfAlive();
    if (!CHECK(down != NULL) || _texture == NULL) return;
    ASSERT(down->IsMouseCaptured());
}

void McMovableTextureControl::MouseUp(ObjectWeakPointer<MouseUpEvent> event) {
    MouseUpEvent* up = event.GetIfAlive();
    if (!CHECK(up != NULL) || _texture == NULL) return;
    const bool isCaptured = CHECK(up->IsMouseCaptured());
    // A release before the mouse has moved far enough is a click: the picture, the caller and the
    // capture all stay.
    if (!_isMoved) return;
    if (isCaptured) up->ReleaseMouse();
    EndDrag();
}

void McMovableTextureControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // The position is remembered even while hidden, so a later "show" starts from a current
    // position.
    RememberMousePos(move->GetMousePos());
    if (_texture == NULL) return;
    // The drag lives in the capture its starter took; without one there is nothing to keep.
    if (move->IsMouseCaptured() && !move->IsCaptureConfirmed()) move->ConfirmCapture();
    move->RequestPressedCursor();
    const FPoint start(_startMousePos.x, _startMousePos.y);
    // Worked: start (10,10) and mouse (12,13) are about 3.6 apart, over 3, so the drag counts as
    // moved. The flag stays set until the next "show".
    if (!_isMoved && start.Distance(FPoint(GetMousePos().x, GetMousePos().y)) > _dragThreshold) _isMoved = true;
    if (dynamic_cast<RightButtonDownEvent*>(move) != nullptr) EndDrag();
}

void McMovableTextureControl::Draw() {
    if (_texture == NULL) return;
    const Rect rect = _texture->GetRectangle();
    // Integer halves round toward zero: a 31-wide picture is drawn 15 units left of the mouse.
    _texture->Draw(Point(GetMousePos().x + rect.width / -2, GetMousePos().y + rect.height / -2));
}

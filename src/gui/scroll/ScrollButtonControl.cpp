/*
 * Makes a scroll panel's min or max button report its held state to the panel and disable itself
 * at the panel's limit. The constructor derives the panel's receiver name from the button's own.
 * MouseMove sends a press text only when it differs from the last one sent. AcceptMessage switches
 * between disabled and normal on the side's two limit messages.
 */
#include "gui/scroll/ScrollButtonControl.h"

#include "core/messages/MessageServer.h"
#include "gui/scroll/ScrollData.h"

ScrollButtonControl::ScrollButtonControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe, const Side& side)
    : ButtonControl(parent, xe), MessageReceiver(xe), _side(side) {
    _panelName = CutReceiverSuffix(_receiverName, _side.suffix);
}

void ScrollButtonControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    ButtonControl::MouseMove(event);
    const std::string text = GetState() == PRESSED_STATE ? _side.pressed : _side.notPressed;
    // The side's texts are never empty and _lastPressedText starts empty, so the first move always
    // sends.
    if (text == _lastPressedText) return;
    _lastPressedText = text;
    SendMessage(_panelName, text);
}

void ScrollButtonControl::AcceptMessage(std::string message) {
    if (message == _side.atLimit) {
        // _isAtLimit makes a repeated limit message a no-op, so the state is not set twice.
        if (_isAtLimit) return;
        if (GetState() != DISABLED_STATE) SetDisabled();
        _isAtLimit = true;
    } else if (message == _side.notAtLimit) {
        if (!_isAtLimit) return;
        if (GetState() == DISABLED_STATE) SetNormal();
        _isAtLimit = false;
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

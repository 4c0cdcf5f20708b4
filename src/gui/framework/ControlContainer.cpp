/*
 * Drives one screen's control tree: each public entry point wraps its work in Enter and Leave,
 * turns the window's input into event objects and passes them to the root control. Input without a
 * position (right button, keys, wheel) takes the last mouse position that SendMouseMove recorded.
 * The capture is carried in _isMouseCaptured: each event starts with it, press and release read it
 * back from their event, and a move that nobody confirms drops it. Synthetic moves around presses
 * and releases let hover follow the state before and after them.
 */
#include "gui/framework/ControlContainer.h"

#include "core/convert/Bool.h"
#include "core/convert/Int.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/framework/Control.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/DeferredRelease.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

ObjectSmartPointer<ControlContainer> rootControlContainer;

// A null element, or one with no child element, is reported and leaves no root; every entry point
// then skips the tree but still runs its dispatch frame.
ControlContainer::ControlContainer(const ObjectWeakPointer<XmlElement>& xe) {
    if (!CHECK(xe != NULL)) return;
    XmlElement* element = XmlRaw(xe);
    ObjectWeakPointer<XmlElement> root = element->GetFirstChildElement();
    if (!CHECK(root != NULL)) return;
    _rootControl = ControlFactory::CreateControl(root, ObjectWeakPointer<Control>());
}

ControlContainer::~ControlContainer() = default;

void ControlContainer::Enter() {
    // A second entry while one is running is reported; Leave clears the flag again.
    ASSERT(!_isControlFlowInside);
    _isControlFlowInside = true;
    DeferredRelease::BeginDispatch();
}

// The last step of every entry point: the posted messages are delivered and what the tree
// dropped meanwhile is freed. After it this container may be gone.
void ControlContainer::Leave() {
    _isControlFlowInside = false;
    DeferredRelease::EndDispatch();
}

void ControlContainer::DispatchMove(const ObjectSmartPointer<MouseMoveEvent>& event) {
    // Each call holds the root, whatever it does to this container.
    const ObjectSmartPointer<Control> root = _rootControl;
    if (root != NULL) root->MouseMove(ObjectWeakPointer<MouseMoveEvent>(event));
    // The capturing control did not answer (it has gone away): the capture ends.
    if (_isMouseCaptured && !event->IsCaptureConfirmed()) _isMouseCaptured = false;
}

void ControlContainer::SendMouseMove(int x, int y) {
    // Kept for the right button, the keys, the wheel and the draw's synthetic move, none of which
    // carries a position of its own.
    _lastMouseX = x;
    _lastMouseY = y;
    DispatchMove(ObjectSmartPointer<MouseMoveEvent>(new MouseMoveEvent(x, y, _isMouseCaptured)));
}

void ControlContainer::OnMouseMove(int x, int y) {
    Enter();
    SendMouseMove(x, y);
    Leave();
}

template <class DownEvent>
void ControlContainer::DispatchMouseDown(int x, int y) {
    // The capture state from before the synthetic move.
    ObjectSmartPointer<MouseDownEvent> event(new DownEvent(_isMouseCaptured));
    // Moving before the check lets hover follow the pointer even when the press is then dropped.
    SendMouseMove(x, y);
    // A press while the last one is not yet released is dropped.
    if (_isMouseDown) return;
    _isMouseDown = true;
    const ObjectSmartPointer<Control> root = _rootControl;
    if (root != NULL) root->MouseDown(ObjectWeakPointer<MouseDownEvent>(event));
    // What the tree did with the press decides the capture, and the second move shows hover under
    // that new state.
    _isMouseCaptured = event->IsMouseCaptured();
    SendMouseMove(x, y);
}

void ControlContainer::OnMouseDown(int x, int y) {
    Enter();
    DispatchMouseDown<MouseDownEvent>(x, y);
    Leave();
}

void ControlContainer::OnMouseDoubleClick(int x, int y) {
    Enter();
    DispatchMouseDown<MouseDoubleClickEvent>(x, y);
    Leave();
}

void ControlContainer::OnMouseUp(int x, int y) {
    Enter();
    SendMouseMove(x, y);
    // A release with no accepted press before it is only a move.
    if (_isMouseDown) {
        _isMouseDown = false;
        ObjectSmartPointer<MouseUpEvent> event(new MouseUpEvent(_isMouseCaptured));
        const ObjectSmartPointer<Control> root = _rootControl;
        if (root != NULL) root->MouseUp(ObjectWeakPointer<MouseUpEvent>(event));
        _isMouseCaptured = event->IsMouseCaptured();
        SendMouseMove(x, y);
    }
    Leave();
}

template <class RightEvent>
void ControlContainer::DispatchRightButton() {
    // No down state is kept for the right button: each of its events is a single move event, which
    // can only end a capture that nobody confirms.
    DispatchMove(ObjectSmartPointer<MouseMoveEvent>(new RightEvent(_lastMouseX, _lastMouseY, _isMouseCaptured)));
}

void ControlContainer::OnRightButtonDown(int, int) {
    Enter();
    DispatchRightButton<RightButtonDownEvent>();
    Leave();
}

void ControlContainer::OnRightButtonUp(int, int) {
    Enter();
    DispatchRightButton<RightButtonUpEvent>();
    Leave();
}

void ControlContainer::OnRightButtonDouble(int, int) {
    Enter();
    DispatchRightButton<RightButtonDoubleEvent>();
    Leave();
}

void ControlContainer::Draw() {
    Enter();
    SendMouseMove(_lastMouseX, _lastMouseY);
    const ObjectSmartPointer<Control> root = _rootControl;
    if (root != NULL) root->Draw();
    Leave();
}

void ControlContainer::Update(float dt) {
    Enter();
    // A long stall is cut so the tree never steps more than a second at once: 2.5 becomes 1.0.
    // Zero or negative dt is reported but still passed on.
    if (dt > 1.0f) dt = 1.0f;
    ASSERT(dt > 0);
    const ObjectSmartPointer<Control> root = _rootControl;
    if (root != NULL) root->Update(dt);
    Leave();
}

void ControlContainer::OnMessage(const Message& message) {
    Enter();
    if (message.name == "KeyPress") {
        // Wider than int, so that negating the most negative code is defined.
        long long code = Int::Parse(message.argument);
        // A negative argument is a key code and a non-negative one a character: -65 gives a key
        // down with code 65, and 65 gives the character 65.
        if (code < 0) {
            code = -code;
            ASSERT(1 <= code && code <= 255);
            DispatchMove(ObjectSmartPointer<MouseMoveEvent>(
                new KeyDownEvent(_lastMouseX, _lastMouseY, _isMouseCaptured, static_cast<int>(code & 0xFF))));
        } else {
            // The mask keeps only the low byte, so a code beyond 255 that the assert reports, such
            // as 300, would arrive as 44.
            ASSERT(0 <= code && code <= 255);
            DispatchMove(ObjectSmartPointer<MouseMoveEvent>(
                new CharEvent(_lastMouseX, _lastMouseY, _isMouseCaptured, static_cast<unsigned char>(code & 0xFF))));
        }
    } else if (message.name == "MouseWheel") {
        const bool isWheelUp = Bool::Parse(message.argument);
        DispatchMove(ObjectSmartPointer<MouseMoveEvent>(
            new MouseWheelEvent(_lastMouseX, _lastMouseY, _isMouseCaptured, isWheelUp)));
    }
    // Any other message name does nothing, yet Leave still delivers the posted messages and frees
    // what was held.
    Leave();
}

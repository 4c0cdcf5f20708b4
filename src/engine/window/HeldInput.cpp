/*
 * Splits the window's queued messages during a mid-script step: quit and window events are handled
 * at once, while mouse, wheel and keyboard input is queued so the frame loop can replay it later,
 * oldest first, through TakeNext.
 */
#include "engine/window/HeldInput.h"

HeldInput::Step HeldInput::PumpWindowEvents() {
    WindowMessage message;
    if (!PeekWindowMessage(&message)) return Step::None;
    // A quit is checked before the input test, so it is reported to the caller rather than held.
    if (IsQuitMessage(message)) return Step::Quit;
    if (IsInput(message)) {
        _held.push_back(message);
        return Step::Held;
    }
    // Only non-input window events reach the window procedure here.
    WindowProc(message);
    return Step::Handled;
}

bool HeldInput::TakeNext(WindowMessage* message) {
    if (_held.empty()) return false;
    *message = _held.front();
    // Removing from the front keeps replay in arrival order.
    _held.pop_front();
    return true;
}

bool HeldInput::IsInput(const WindowMessage& message) {
    using windowing::EventKind;
    switch (message.kind) {
        case EventKind::KeyDown:
        case EventKind::KeyUp:
        case EventKind::SysKeyDown:
        case EventKind::Char:
        case EventKind::MouseMove:
        case EventKind::LeftDown:
        case EventKind::LeftUp:
        case EventKind::LeftDouble:
        case EventKind::RightDown:
        case EventKind::RightUp:
        case EventKind::RightDouble:
        case EventKind::Wheel:
            return true;
        // Window events are listed explicitly so each kind gets a clear answer.
        case EventKind::Close:
        case EventKind::Quit:
        case EventKind::Activate:
        case EventKind::Deactivate:
        case EventKind::Maximize:
        case EventKind::Paint:
        case EventKind::RaiseRequest:
        case EventKind::Resize:
        case EventKind::WindowGone:
            break;
    }
    return false;
}

#pragma once
#include "engine/window/WindowProc.h"

#include <deque>

// The message pump of a step taken in the middle of a script's work (a level's textures
// uploading while the script that asked for them waits): the window's own events (activation,
// paint, size, close) are handled as usual and a quit is answered, but the player's input is held
// back, so no click handler and no script it calls runs half-way through the first one's work.
// The frame loop hands the held input on, oldest first, before it takes new messages.
class HeldInput {
public:
    enum class Step {
        None,     // no message waited
        Quit,     // the process is asked to end: the caller stops running
        Held,     // input, kept for later
        Handled,  // a window event, dispatched (WindowProc)
    };

    // Takes at most one message from the window device.
    Step PumpWindowEvents();
    // The oldest held input; false when none is held.
    bool TakeNext(WindowMessage* message);
    bool IsEmpty() const { return _held.empty(); }

    // The mouse, the wheel and the keyboard.
    static bool IsInput(const WindowMessage& message);

private:
    std::deque<WindowMessage> _held;
};

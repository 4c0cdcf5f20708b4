/*
 * Drives a four-state button from the down, up and move events, with PressCapture deciding who
 * holds the press and the subclass giving the shape hit tests and state entries. A press is taken
 * only when active or on the disabled shape, a move is handled by who holds the press, and a
 * release ends this button's press whatever its state. States the holder makes impossible are
 * reported and reset to normal.
 */
#include "gui/framework/input/PressProtocol.h"

#include "core/report/ReportError.h"
#include "gui/framework/input/MouseDownEvent.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/framework/input/MouseUpEvent.h"

void PressProtocol::PressDown(MouseDownEvent& down) {
    if (!_capture.IsFree(down)) return;  // a control above took the press
    switch (_state) {
        case NORMAL_STATE:
            // Never lit up (a control above holds the hover): the press is not this button's.
            break;
        // The move before lit the button, so the press should land on its shape; the check only
        // reports one that does not, and the press is still taken.
        case ACTIVE_STATE:
            if (ExpectsPressOnActiveShape()) CHECK_AS(IsMouseInShape(ACTIVE_STATE), "IsMouseInActiveTexture()");
            _capture.Take(down);
            EnterState(PRESSED_STATE);
            break;
        case PRESSED_STATE:
            ASSERT(false);
            break;
        case DISABLED_STATE:
            // The press is swallowed: nothing below gets it, nothing happens here.
            if (IsMouseInShape(DISABLED_STATE)) _capture.Take(down);
            break;
    }
}

bool PressProtocol::PressUp(MouseUpEvent& up) {
    // Both are read before Release, which clears the event's captured flag and this button's held
    // flag.
    const bool wasPressed = _state == PRESSED_STATE;
    const bool wasCaptured = up.IsMouseCaptured();
    // When this button did not hold the press, nothing changes, so another control's release
    // leaves it as it was.
    if (!_capture.Release(up)) return false;
    switch (_state) {
        case NORMAL_STATE:
        case PRESSED_STATE:
            EnterState(NORMAL_STATE);
            break;
        case ACTIVE_STATE:
            ASSERT(false);
            break;
        case DISABLED_STATE:
            break;
    }
    // A press dragged off the shape left the button normal, so its release is no click: pressed,
    // moved off, released gives normal and false.
    if (!wasPressed || !wasCaptured) return false;
    ASSERT(!up.IsMouseCaptured());
    return true;
}

void PressProtocol::PressMove(MouseMoveEvent& move) {
    // Read before this control may set the handled flag below, so every test sees the hover as the
    // controls before it left it.
    const bool free = !move.IsMouseHandled();
    switch (_capture.Confirm(move)) {
        case PressCapture::THIS_CONTROL:
            // The hover stays free for the controls after this one: holding the press is not
            // being under the mouse.
            switch (_state) {
                case NORMAL_STATE:
                    // Back over the button with the press still held: pressed again.
                    if (free && IsMouseInShape(NORMAL_STATE)) {
                        EnterState(PRESSED_STATE);
                        move.RequestPressedCursor();
                    }
                    break;
                case ACTIVE_STATE:
                    ASSERT(false);
                    EnterState(NORMAL_STATE);
                    break;
                case PRESSED_STATE:
                    if (free && IsMouseInShape(PRESSED_STATE)) {
                        move.RequestPressedCursor();
                    } else {
                        EnterState(NORMAL_STATE);
                    }
                    break;
                case DISABLED_STATE:
                    break;
            }
            break;
        case PressCapture::ANOTHER_CONTROL:
            switch (_state) {
                case NORMAL_STATE:
                case DISABLED_STATE:
                    // Under another control's press a normal or disabled button still claims the
                    // hover on its shape, but asks for no cursor and keeps its state.
                    if (free && IsMouseInShape(static_cast<State>(_state))) move.SetMouseHandled();
                    break;
                case ACTIVE_STATE:
                case PRESSED_STATE:
                    ASSERT(false);
                    EnterState(NORMAL_STATE);
                    break;
            }
            break;
        case PressCapture::NOBODY:
            switch (_state) {
                case NORMAL_STATE:
                    if (free && IsMouseInShape(NORMAL_STATE)) {
                        move.SetMouseHandled();
                        move.RequestActiveCursor();
                        EnterState(ACTIVE_STATE);
                    }
                    break;
                case ACTIVE_STATE:
                    if (free && IsMouseInShape(ACTIVE_STATE)) {
                        move.SetMouseHandled();
                        move.RequestActiveCursor();
                    } else {
                        EnterState(NORMAL_STATE);
                    }
                    break;
                case PRESSED_STATE:
                    ASSERT(false);
                    EnterState(NORMAL_STATE);
                    break;
                case DISABLED_STATE:
                    if (free && IsMouseInShape(DISABLED_STATE)) move.SetMouseHandled();
                    break;
            }
            break;
    }
}

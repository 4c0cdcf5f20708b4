#pragma once
#include "gui/framework/input/PressCapture.h"

// The press protocol of the four-state buttons, written once: the button is normal, active (lit
// under a free mouse), pressed, or disabled, and the control using it supplies the hit test of
// each state's shape and the entry into each state (images, sounds, messages), which records the
// new state with SetState.
//
//   normal   --free move over the normal shape--------------> active   (hover, active cursor)
//   active   --move taken above or off the active shape-----> normal
//   active   --press------------------------------------------> pressed  (capture)
//   pressed  --move with the press held, off its shape-------> normal   (the press is still held)
//   normal   --move with the press held, back over it--------> pressed  (pressed cursor)
//   pressed or normal, press held --release------------------> normal   (over it: a click)
//   disabled --press on the disabled shape-------------------> disabled (capture: swallowed)
//
// Hover: a lit or disabled button claims the free hover on its shape, and so does a normal one
// while another control holds the press, so controls below it get none. While the button holds
// its own press it claims nothing: only the cursor is its, and the controls after it in the tree
// see the mouse as they would without it. A normal button ignores a press (a control above held
// the hover of the move before it). Moves a state cannot meet while the protocol holds (an active
// button during a capture, a pressed one without its own) are reported and step back to normal,
// so one lost event does not leave the button stuck.
class PressProtocol {
public:
    enum State { NORMAL_STATE = 0, ACTIVE_STATE = 1, PRESSED_STATE = 2, DISABLED_STATE = 3 };

    virtual ~PressProtocol() = default;

    int GetState() const { return _state; }
    bool IsMouseCapturedByThis() const { return _capture.IsHeld(); }

protected:
    // The events, from the control's own MouseDown, MouseUp and MouseMove; a move after the
    // control has remembered its position.
    void PressDown(MouseDownEvent& down);
    // True for a click: the release of this button's press while it showed the pressed state.
    bool PressUp(MouseUpEvent& up);
    void PressMove(MouseMoveEvent& move);

    // Whether the remembered mouse position lies on the shape that counts in that state (for the
    // pressed state, the shape that keeps a held press pressed).
    virtual bool IsMouseInShape(State state) = 0;
    // Enters the state: SetState, then what the control shows and sends for it.
    virtual void EnterState(State state) = 0;
    // A press on an active button off its active shape is reported (the move before it lit it there).
    virtual bool ExpectsPressOnActiveShape() const { return true; }

    void SetState(State state) { _state = state; }

private:
    int _state = NORMAL_STATE;
    PressCapture _capture;
};

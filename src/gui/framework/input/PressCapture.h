#pragma once

class MouseDownEvent;
class MouseMoveEvent;
class MouseUpEvent;

// Whether this control holds the press: the capture half of the input protocol, kept once for
// every control that takes presses. A press that nobody has taken may be taken (CaptureMouse);
// every move while it is held is confirmed (ConfirmCapture), or the root container drops it; the
// release gives it back (ReleaseMouse).
//
// A capture the control believes it holds while an event says nobody does was lost (the control
// missed the release, say because its screen hid it). Each operation that meets one reports it
// once and forgets it, so the control takes presses again and never releases another's capture.
class PressCapture {
public:
    // Who holds the press, as a move sees it.
    enum Holder { NOBODY, THIS_CONTROL, ANOTHER_CONTROL };

    // Whether the press is still free to take (a control above may have taken it).
    bool IsFree(const MouseDownEvent& down);
    // Takes a free press.
    void Take(MouseDownEvent& down);
    // True when this control held the press: the capture is given back on the event.
    bool Release(MouseUpEvent& up);
    // Confirms the capture when it is this control's.
    Holder Confirm(MouseMoveEvent& move);
    // For a control switched off while holding the press: forgets it without an event.
    void Forget() { _isHeld = false; }

    bool IsHeld() const { return _isHeld; }

private:
    void ForgetLost();

    bool _isHeld = false;
};

#pragma once
#include "core/math/Rect.h"

// What the window input needs to know of the screen: whether a wide full screen shows the 4:3
// game area between side bars, and where that area lies in pixels. The render device answers
// unless another geometry is installed.
class ScreenGeometry {
public:
    virtual ~ScreenGeometry() = default;
    virtual bool IsWideScreen() = 0;
    virtual Rect GetScreenRect() = 0;
};

// The record through which the window hands mouse, keyboard and wheel input to the current
// screen: it maps window pixels to the logical 800 x 600 screen (y up), keeps the button states
// and gathers wheel units into whole steps. Without a screen the input is dropped, but the
// button states, the position and the wheel remainder are still kept.
//
// Buttons and the wheel come with the window pixel their message gave. When that is not where
// the mouse was last seen (a touch, a warped pointer, a click whose move never came), it counts
// as a move to that spot first, so the press, the hover and the last position that the right
// button and the wheel use all agree with where the click happened.
class WindowInput {
public:
    void OnMouseMove(int px, int py);
    // Negative: a key going down (its code negated); otherwise a character.
    void OnKeyPress(int code);
    // 120 units make one step; a remainder waits for the next call.
    void OnMouseWheel(int delta, int px, int py);
    // A second down without an up, or an up without a down, is dropped (its position is not).
    void OnLeftButtonDown(int px, int py);
    void OnLeftButtonUp(int px, int py);
    void OnLeftButtonDouble(int px, int py);
    void OnRightButtonDown(int px, int py);
    void OnRightButtonUp(int px, int py);
    void OnRightButtonDouble(int px, int py);

    // Where the geometry comes from; nullptr: the render device.
    static void SetScreenGeometry(ScreenGeometry* geometry);

    // Whether the player's own press, click or key is being handled now: what it makes happen,
    // the messages it posts included, is the player's doing. A screen or a script can send any
    // message at any time; what must wait for the player (opening a link) asks this.
    static bool IsHandlingPlayerInput();

    int x = 0;
    int y = 0;
    bool isLeftButtonDown = false;
    bool isRightButtonDown = false;
    int wheelAccumulator = 0;

private:
    // Window pixels on the logical screen.
    void ToLogical(int px, int py, int* lx, int* ly) const;
    // A move to a button's spot, unless the mouse was last seen there.
    void MoveToButton(int px, int py);
};

extern WindowInput windowInput;

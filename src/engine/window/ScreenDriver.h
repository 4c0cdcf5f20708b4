#pragma once

// What the window procedure calls in the screen layer above the engine: the window's input. The
// game program installs the GUI's implementation at start; until then the calls do nothing. (The
// frame's update and draw are the game program's own calls into the GUI layer: ScreenFrame.h.)
class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    // Window input: pixel positions of the client area, negative key codes for keys going down,
    // character codes otherwise, signed wheel deltas. Buttons and the wheel come with the
    // position their own message gave: no move need have gone to that spot before them.
    virtual void OnMouseMove(int px, int py) = 0;
    virtual void OnKeyPress(int code) = 0;
    virtual void OnMouseWheel(int delta, int px, int py) = 0;
    virtual void OnLeftButtonDown(int px, int py) = 0;
    virtual void OnLeftButtonUp(int px, int py) = 0;
    virtual void OnLeftButtonDouble(int px, int py) = 0;
    virtual void OnRightButtonDown(int px, int py) = 0;
    virtual void OnRightButtonUp(int px, int py) = 0;
    virtual void OnRightButtonDouble(int px, int py) = 0;
};

// nullptr uninstalls; the caller keeps the driver alive while it is installed.
void SetScreenDriver(ScreenDriver* driver);
ScreenDriver* GetScreenDriver();

#pragma once

// What the frame loop and the window procedure call in the screen layer above the engine: the
// current screen's update and draw, and the window's input. The game program installs the GUI's
// implementation at start; until then (and without a screen) the calls do nothing.
class ScreenDriver {
public:
    virtual ~ScreenDriver() = default;

    virtual void UpdateScreen(float dt) = 0;
    virtual void DrawScreen() = 0;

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

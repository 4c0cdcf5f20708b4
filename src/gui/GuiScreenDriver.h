#pragma once
#include "engine/window/ScreenDriver.h"

// The engine's view of the screen layer: the frame loop's update and draw go to the current
// root container, the window's input to the window input record.
class GuiScreenDriver final : public ScreenDriver {
public:
    void UpdateScreen(float dt) override;
    void DrawScreen() override;
    void OnMouseMove(int px, int py) override;
    void OnKeyPress(int code) override;
    void OnMouseWheel(int delta, int px, int py) override;
    void OnLeftButtonDown(int px, int py) override;
    void OnLeftButtonUp(int px, int py) override;
    void OnLeftButtonDouble(int px, int py) override;
    void OnRightButtonDown(int px, int py) override;
    void OnRightButtonUp(int px, int py) override;
    void OnRightButtonDouble(int px, int py) override;
};

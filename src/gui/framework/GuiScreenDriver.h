#pragma once
#include "engine/window/ScreenDriver.h"

// The engine's view of the screen layer: the window's input goes to the window input record.
class GuiScreenDriver final : public ScreenDriver {
public:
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

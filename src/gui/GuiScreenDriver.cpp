/*
 * Forwards the frame loop's update and draw to the global root container, skipping both while no
 * screen has been built, and hands each input call straight on to the windowInput record.
 */
#include "gui/GuiScreenDriver.h"

#include "gui/ControlContainer.h"
#include "gui/WindowInput.h"

void GuiScreenDriver::UpdateScreen(float dt) {
    // The root is read at every call, so a screen replaced by BuildRootControlContainer is updated
    // from the next frame on.
    if (rootControlContainer != NULL) rootControlContainer->Update(dt);
}

void GuiScreenDriver::DrawScreen() {
    if (rootControlContainer != NULL) rootControlContainer->Draw();
}

// The input calls add nothing of their own; all input state lives in windowInput.
void GuiScreenDriver::OnMouseMove(int px, int py) { windowInput.OnMouseMove(px, py); }
void GuiScreenDriver::OnKeyPress(int code) { windowInput.OnKeyPress(code); }
void GuiScreenDriver::OnMouseWheel(int delta) { windowInput.OnMouseWheel(delta); }
void GuiScreenDriver::OnLeftButtonDown() { windowInput.OnLeftButtonDown(); }
void GuiScreenDriver::OnLeftButtonUp() { windowInput.OnLeftButtonUp(); }
void GuiScreenDriver::OnLeftButtonDouble() { windowInput.OnLeftButtonDouble(); }
void GuiScreenDriver::OnRightButtonDown() { windowInput.OnRightButtonDown(); }
void GuiScreenDriver::OnRightButtonUp() { windowInput.OnRightButtonUp(); }
void GuiScreenDriver::OnRightButtonDouble() { windowInput.OnRightButtonDouble(); }

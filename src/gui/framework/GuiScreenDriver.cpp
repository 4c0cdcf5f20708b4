/*
 * Forwards each window callback that the engine's screen driver receives, unchanged, to the global
 * windowInput record, with its arguments in the same order; nothing is filtered or kept here.
 */
#include "gui/framework/GuiScreenDriver.h"

#include "gui/framework/input/WindowInput.h"

void GuiScreenDriver::OnMouseMove(int px, int py) { windowInput.OnMouseMove(px, py); }
void GuiScreenDriver::OnKeyPress(int code) { windowInput.OnKeyPress(code); }
// The wheel's delta and position go on as given; windowInput decides what they become.
void GuiScreenDriver::OnMouseWheel(int delta, int px, int py) { windowInput.OnMouseWheel(delta, px, py); }
void GuiScreenDriver::OnLeftButtonDown(int px, int py) { windowInput.OnLeftButtonDown(px, py); }
void GuiScreenDriver::OnLeftButtonUp(int px, int py) { windowInput.OnLeftButtonUp(px, py); }
void GuiScreenDriver::OnLeftButtonDouble(int px, int py) { windowInput.OnLeftButtonDouble(px, py); }
void GuiScreenDriver::OnRightButtonDown(int px, int py) { windowInput.OnRightButtonDown(px, py); }
void GuiScreenDriver::OnRightButtonUp(int px, int py) { windowInput.OnRightButtonUp(px, py); }
void GuiScreenDriver::OnRightButtonDouble(int px, int py) { windowInput.OnRightButtonDouble(px, py); }

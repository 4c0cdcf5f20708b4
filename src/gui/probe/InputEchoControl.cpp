/*
 * Logs each input a test control receives, with the mouse position. HitTest takes the mouse offset
 * from the control's screen position and accepts 0 <= x < width and 0 <= y < height, so a zero
 * size never hits. Wheel steps, right presses and keys are logged only while hit, and releases
 * only after a press inside.
 */
#include "gui/probe/InputEchoControl.h"

#include "core/xml/ElementReader.h"
#include "engine/files/Log.h"

InputEchoControl::InputEchoControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SafeControl(parent, xe) {
    const ElementReader size = ElementReader(xe).GetChild("size");
    _width = size.GetSize("width");
    _height = size.GetSize("height");
}

bool InputEchoControl::HitTest() {
    const Point at = GetMousePos() - GetScreenPos();
    return at.x >= 0 && at.y >= 0 && at.x < _width && at.y < _height;
}

void InputEchoControl::Echo(const std::string& what) {
    const Point at = GetMousePos();
    Log::Write("InputEchoControl: " + what + " at " + std::to_string(at.x) + "," + std::to_string(at.y));
}

bool InputEchoControl::OnPress() {
    Echo("press");
    return true;
}

void InputEchoControl::OnRelease() {
    if (IsPressedInside()) Echo("release");
}

void InputEchoControl::OnWheel(int direction) {
    if (IsHit()) Echo(direction > 0 ? "wheel up" : "wheel down");
}

void InputEchoControl::OnRightButtonDown() {
    if (IsHit()) Echo("right press");
}

bool InputEchoControl::OnKeyDown(int keyCode) {
    if (!IsHit()) return false;
    Echo("key " + std::to_string(keyCode));
    return true;
}

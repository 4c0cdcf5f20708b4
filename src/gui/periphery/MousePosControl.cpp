/*
 * Shows the remembered mouse position as text. Mouse moves update the remembered point, and Draw
 * prints it at the control's screen position.
 */
#include "gui/periphery/MousePosControl.h"

#include "core/xml/ElementReader.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/periphery/DisplayText.h"

MousePosControl::MousePosControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Control(parent, xe) {
    const ElementReader font = ElementReader(xe).GetChild("font");
    _fontName = font.GetString("name");
    // The font is checked once, and only when the attribute is present.
    if (font.Has("name")) CheckDisplayFont(_fontName, font, "name");
}

void MousePosControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) { RememberMousePos(event->GetMousePos()); }

std::string MousePosControl::GetText() const {
    // Example: a position of (12, 340) reads "12, 340".
    return std::to_string(GetMousePos().x) + ", " + std::to_string(GetMousePos().y);
}

void MousePosControl::Draw() { PrintDisplayText(_fontName, GetScreenPos(), GetText(), 0); }

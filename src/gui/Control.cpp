#include "gui/Control.h"

#include "core/xml/ElementReader.h"

Control::Control(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Definition(xe), _parent(parent) {
    // A missing element was reported by Definition; its reader reads nothing.
    if (const ElementReader position = ElementReader(xe).FindChild("position")) _position = position.GetPoint();
}

Point Control::GetScreenPos() {
    if (_parent == NULL) return _position;
    return _position + _parent->GetScreenPos();
}

void Control::MoveToScreenPosition(const Point& p) { _position += p - GetScreenPos(); }

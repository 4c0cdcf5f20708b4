#include "gui/Control.h"

#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"

Control::Control(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : Definition(xe), _parent(parent) {
    XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;  // reported by Definition
    ObjectWeakPointer<XmlElement> position = element->GetFirstChildElement("position");
    if (position != NULL) _position = position->GetPoint();
}

Point Control::GetScreenPos() {
    if (_parent == NULL) return _position;
    return _position + _parent->GetScreenPos();
}

void Control::MoveToScreenPosition(const Point& p) { _position += p - GetScreenPos(); }

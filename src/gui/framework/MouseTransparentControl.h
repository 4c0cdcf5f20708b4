#pragma once
#include "gui/framework/Control.h"

// A control that never takes mouse input: decorations and logic-only controls.
class MouseTransparentControl : public Control {
public:
    MouseTransparentControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
        : Control(parent, xe) {}

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent>) override {}
};

#pragma once
#include "gui/pictures/SingleTextureControl.h"

// A picture that takes the presses on its opaque pixels (so the controls below it get none) and
// the hover over them; transparent pixels let the mouse through. Its children get every event
// first and are drawn over it. It sends nothing and never asks for a cursor.
class StaticTextureControl : public SingleTextureControl {
public:
    StaticTextureControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The picture, then the children.
    void Draw() override;
};

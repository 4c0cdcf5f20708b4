#pragma once
#include "gui/framework/Control.h"
#include "gui/framework/input/MousePosRememberer.h"

#include <string>

// A developer's read-out of the mouse position: "x, y" of the last position it saw ("0, 0"
// before the first move) at its screen position, left-aligned, in the font of its child "font"
// ("name", required). It claims nothing and asks for no cursor.
class MousePosControl : public Control, public MousePosRememberer {
public:
    MousePosControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent>) override {}
    void MouseUp(ObjectWeakPointer<MouseUpEvent>) override {}
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    void Update(float) override {}

    std::string GetText() const;

private:
    std::string _fontName;
};

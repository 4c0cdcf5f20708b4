#pragma once
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"
#include "gui/panels/PanelData.h"

// An opaque panel: a rectangle filled with one colour (its alpha, when below 255, makes the fill
// see-through) with its children drawn over it. The children act first; a press inside that they
// leave is captured by the panel, and the hover inside is the panel's, so nothing behind it is
// reached. XML: "rectangle" ("width", "height"), "color" ("value"), "children".
class ColorRectangleControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    ColorRectangleControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    void Draw() override;
    // Its rectangle when the fill is opaque: a page's ground.
    bool GetOpaqueCover(Rect* cover) override;
    // Its rectangle too, filled first with an opaque colour.
    bool GetHidingCover(Rect* cover) override { return GetOpaqueCover(cover); }

private:
    bool IsMouseInside();

    ColorRectangleData _data;
    PressCapture _press;
};

#pragma once
#include "core/object/UsingPointer.h"
#include "engine/textures/Texture.h"
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"
#include "gui/framework/input/PressCapture.h"

// One tab of a TabSetControl: one of three pictures (front, rear, active) at its screen position
// with its own children drawn over it. It takes the mouse only where its current picture is
// opaque. Its set owns it and tells it when it is in front, for the length of each pass; at rest
// it is a rear tab (1), or an active one (2) while the mouse hovers it.
class OneTabControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    enum State { FRONT_STATE = 0, REAR_STATE = 1, ACTIVE_STATE = 2 };

    OneTabControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseUp(ObjectWeakPointer<MouseUpEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;
    // The picture of the state, then the children.
    void Draw() override;
    // The same, without the children that a cover drawn later hides (a tab behind the page of
    // the front tab draws its ear).
    void DrawOutside(const Rect& cover) override;
    // The largest cover among the children: the tab's page, drawn over the tabs behind.
    bool GetPageCover(Rect* cover);

    // Whether the remembered mouse position lies on an opaque pixel of that picture.
    bool IsMouseInFrontTexture();
    bool IsMouseInRearTexture();
    bool IsMouseInActiveTexture();

    void SetTabState(int state) { _tabState = state; }

private:
    bool IsMouseIn(const UsingPointer<Texture>& texture);
    void DrawPicture();

    int _tabState = REAR_STATE;
    UsingPointer<Texture> _frontTexture;
    UsingPointer<Texture> _rearTexture;
    UsingPointer<Texture> _activeTexture;
    PressCapture _press;
};

#pragma once
#include "gui/framework/FixedChildrenListControl.h"
#include "gui/framework/input/MousePosRememberer.h"

// The base of the masks: containers that let the mouse reach their children only where the mask
// says. Outside it, presses reach the children already captured and moves already handled (no
// child takes the press or the hover, and the controls after the mask may); releases, draws and
// updates always reach them unchanged. The mask is never drawn and does not clip.
class CommonChildrenMaskControl : public FixedChildrenListControl, public MousePosRememberer {
public:
    CommonChildrenMaskControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MouseDown(ObjectWeakPointer<MouseDownEvent> event) override;
    void MouseMove(ObjectWeakPointer<MouseMoveEvent> event) override;

protected:
    // Whether the remembered mouse position lets the mouse through to the children.
    virtual bool IsMouseInsideMask() = 0;
};

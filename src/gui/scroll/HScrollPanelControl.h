#pragma once
#include "gui/scroll/CommonScrollPanelControl.h"

// A scroll panel along x: its position is its in-parent x, and its XML x the default position.
class HScrollPanelControl : public CommonScrollPanelControl {
public:
    HScrollPanelControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void MoveTo(int pos) override { SetInParentPos(Point(pos, GetInParentPos().y)); }
};

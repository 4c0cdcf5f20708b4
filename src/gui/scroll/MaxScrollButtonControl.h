#pragma once
#include "gui/scroll/ScrollButtonControl.h"

// The button on the max side of a scroll panel: held, it moves the panel's position down (-1), towards its end;
// named "<panel> max button"; disabled while the position is minimal.
class MaxScrollButtonControl : public ScrollButtonControl {
public:
    MaxScrollButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

#pragma once
#include "gui/scroll/ScrollButtonControl.h"

// The button on the min side of a scroll panel: held, it moves the panel's position up (+1), towards the start of the
// content; named "<panel> min button"; disabled while the position is maximal.
class MinScrollButtonControl : public ScrollButtonControl {
public:
    MinScrollButtonControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
};

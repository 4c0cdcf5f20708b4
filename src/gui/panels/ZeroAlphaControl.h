#pragma once
#include "gui/framework/FixedChildrenListControl.h"

// Its children drawn with alpha 0: they run all their drawing, updates and input, and show nothing.
class ZeroAlphaControl : public FixedChildrenListControl {
public:
    using FixedChildrenListControl::FixedChildrenListControl;

    void Draw() override;
};

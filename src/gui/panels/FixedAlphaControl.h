#pragma once
#include "gui/framework/FixedChildrenListControl.h"

// Its children drawn with the alpha multiplied by "alphaMul" (0 to 1; nested ones combine).
// Input and updates reach them unchanged.
class FixedAlphaControl : public FixedChildrenListControl {
public:
    FixedAlphaControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;

private:
    float _alphaMul = 1.0f;
};

#pragma once
#include "core/math/Color.h"
#include "gui/framework/FixedChildrenListControl.h"

// Its children drawn in the colour of the attribute "color" ("#RRGGBB" or "#RRGGBBAA"; an alpha
// below 255 also multiplies the alpha). Input and updates reach them unchanged.
class ColorControl : public FixedChildrenListControl {
public:
    ColorControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void Draw() override;

private:
    Color _color;
};

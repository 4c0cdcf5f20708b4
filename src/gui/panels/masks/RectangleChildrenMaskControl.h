#pragma once
#include "gui/panels/masks/CommonChildrenMaskControl.h"
#include "gui/panels/PanelData.h"

// A mask of a rectangle: the child "mask" with "x", "y", "width" and "height", relative to the
// control's screen position (right and top edges outside).
class RectangleChildrenMaskControl : public CommonChildrenMaskControl {
public:
    RectangleChildrenMaskControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

protected:
    bool IsMouseInsideMask() override;

private:
    RectangleMaskData _data;
};

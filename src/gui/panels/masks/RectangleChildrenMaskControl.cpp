/*
 * Reads the mask rectangle once when built, and tests the remembered mouse against it relative to
 * the control's screen position.
 */
#include "gui/panels/masks/RectangleChildrenMaskControl.h"

#include "core/xml/ElementReader.h"

RectangleChildrenMaskControl::RectangleChildrenMaskControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonChildrenMaskControl(parent, xe), _data(RectangleMaskData::Read(ElementReader(xe))) {}

bool RectangleChildrenMaskControl::IsMouseInsideMask() {
    const Point at = GetMousePos() - GetScreenPos();
    return _data.mask.Contains(at.x, at.y);
}

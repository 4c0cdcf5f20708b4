/*
 * Builds the horizontal scroll panel, seeding its position variable from the in-parent x.
 */
#include "gui/scroll/HScrollPanelControl.h"

HScrollPanelControl::HScrollPanelControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonScrollPanelControl(parent, xe) {
    InitPositionVariable(GetInParentPos().x);
}

/*
 * Builds the vertical scroll panel from its in-parent y and adds two messages of its own: an
 * immediate move and a query of the current y. Both are checked before the common panel's
 * handling.
 */
#include "gui/scroll/VScrollPanelControl.h"

VScrollPanelControl::VScrollPanelControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : CommonScrollPanelControl(parent, xe) {
    InitPositionVariable(GetInParentPos().y);
}

void VScrollPanelControl::AcceptMessage(std::string message) {
    int y = 0;
    // E.g. "set Y 40" moves the panel to y 40 at once. A message that does not parse falls through
    // to the common panel.
    if (ParseSetMessage(message, "set Y ", y)) {
        MoveTo(y);
        return;
    }
    CommonScrollPanelControl::AcceptMessage(message);
}

std::string VScrollPanelControl::AcceptMessageReply(std::string message) {
    if (message == "get Y") return std::to_string(GetInParentPos().y);
    return CommonScrollPanelControl::AcceptMessageReply(message);
}

/*
 * Keeps one shown flag that Draw reads. Messages change the flag or draw the children straight
 * away.
 */
#include "gui/panels/MessageDrawControl.h"

#include "core/report/ReportError.h"

MessageDrawControl::MessageDrawControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {}

void MessageDrawControl::Draw() {
    if (_isShown) FixedChildrenListControl::Draw();
}

void MessageDrawControl::AcceptMessage(std::string message) {
    if (message == "draw") {
        // Calls the base Draw, not this class's Draw, so the shown flag is bypassed.
        FixedChildrenListControl::Draw();
    } else if (message == "hide") {
        _isShown = false;
    } else if (message == "show") {
        _isShown = true;
    } else {
        // Any other message is reported by the assertion.
        ASSERT(false);
    }
}

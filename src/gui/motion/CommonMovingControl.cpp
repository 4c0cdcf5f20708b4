#include "gui/motion/CommonMovingControl.h"

#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/NoThrowAssert.h"
#include "core/report/ReportError.h"
#include "engine/window/ApplicationHooks.h"

#include <utility>

namespace {

// Without an application (tests, tools) the GUI counts as running.
bool IsApplicationRunning() {
    const ApplicationHooks* application = GetApplicationHooks();
    return application == nullptr || application->IsRunning();
}

}  // namespace

CommonMovingControl::CommonMovingControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : FixedChildrenListControl(parent, xe), MessageReceiver(xe) {}

CommonMovingControl::~CommonMovingControl() {
    _isGoing = true;
    if (!IsApplicationRunning()) return;
    ReportArrival();
    ASSERT_NOTHROW(_reportArrivalTo == "" && _arrivalMessage == "");
}

void CommonMovingControl::AcceptMessage(std::string message) {
    // A receiver of the last report that answers at once finds the mover half gone: its own
    // movement can no longer be asked.
    if (!CHECK(!_isGoing)) return;
    if (IsMoving()) {
        // At rest before the report, as on arrival.
        StopMoving();
        ReportArrival();
    }
    if (String::IsHeadCut(message, "report arrival to ")) {
        ASSERT(!IsMoving());
        ASSERT(_reportArrivalTo == "");
        _reportArrivalTo = message;
        ASSERT(_reportArrivalTo != "");
    } else if (String::IsHeadCut(message, "set arrival message ")) {
        ASSERT(!IsMoving());
        ASSERT(_arrivalMessage == "");
        _arrivalMessage = message;
        ASSERT(_arrivalMessage != "");
    } else if (String::IsHeadCut(message, "move to ")) {
        ASSERT(!IsMoving());
        if (!CHECK(message != "")) return;
        MoveTo(message);
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void CommonMovingControl::ReportArrival() {
    if (_reportArrivalTo.empty() || _arrivalMessage.empty()) return;
    // Emptied first: the receiver may start the next move, with a report of its own, at once.
    const std::string receiver = std::move(_reportArrivalTo);
    const std::string message = std::move(_arrivalMessage);
    _reportArrivalTo.clear();
    _arrivalMessage.clear();
    SendMessage(receiver, message);
}

#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/framework/FixedChildrenListControl.h"

#include <string>

// The base of the movers: containers that carry their children between named positions when a
// message says "move to " + name, and tell a receiver when they have arrived. Game code and
// scripts chain their steps through the arrival report:
//
//   "report arrival to Players dispatcher"   (sent while the mover rests)
//   "set arrival message Players list out"
//   "move to in"                             -> "Players list out" to "Players dispatcher" on arrival
//
// The report is one-shot: both strings are emptied when it is sent, so every move that should be
// reported needs both messages again. Any message that arrives during a move first ends the move
// where the mover stands, sending the pending report as if it had arrived. The movement itself
// is the subclasses': IsMoving, StopMoving and MoveTo. Registered under the name of the child
// "messageReceiver".
class CommonMovingControl : public FixedChildrenListControl, public MessageReceiver {
public:
    CommonMovingControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);
    // While the game runs the pending report is sent (a half-set one is reported); when the
    // screen is torn down at shutdown nothing is sent.
    ~CommonMovingControl() override;

    virtual bool IsMoving() = 0;
    // Ends the move where the control stands; only while moving.
    virtual void StopMoving() = 0;
    // Starts a move to the named position; an unknown name is reported and changes nothing.
    virtual void MoveTo(const std::string& name) = 0;

    // "report arrival to " + receiver, "set arrival message " + message, "move to " + name;
    // every other message is the default's (reported as not handled).
    void AcceptMessage(std::string message) override;

    const std::string& GetReportArrivalTo() const { return _reportArrivalTo; }
    const std::string& GetArrivalMessage() const { return _arrivalMessage; }

protected:
    // Sends the arrival message when both strings are set, then empties them; with one of them
    // empty nothing happens and both stay.
    void ReportArrival();

private:
    std::string _reportArrivalTo;
    std::string _arrivalMessage;
    bool _isGoing = false;
};

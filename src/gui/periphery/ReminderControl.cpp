/*
 * Runs a one-shot timer armed by three messages. AcceptMessage stores the delay, the text and the
 * receiver, checking their order. Update counts the delay down and sends the text once it runs
 * out.
 */
#include "gui/periphery/ReminderControl.h"

#include "core/convert/Float.h"
#include "core/convert/String.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/window/ComingChanges.h"

ReminderControl::ReminderControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {}

void ReminderControl::AcceptMessage(std::string message) {
    if (String::IsHeadCut(message, "set delay ")) {
        // Reports a re-arm while the timer is running, then overwrites the delay anyway.
        CHECK_AS(_timeToSend == 0.0f, "_timeToSend == 0");
        const float delay = Float::Parse(message);
        // Not above 0 (or not a number): the reminder could never run out, or at once.
        _timeToSend = CHECK_AS(delay > 0.0f, "_timeToSend > 0") ? delay : 0.0f;
    } else if (String::IsHeadCut(message, "set message ")) {
        CHECK_AS(_timeToSend > 0.0f, "_timeToSend > 0");
        CHECK_AS(_message.empty(), "_message == \"\"");
        _message = message;
        CHECK_AS(!_message.empty(), "!_message.empty()");
    } else if (String::IsHeadCut(message, "report to ")) {
        CHECK_AS(_timeToSend > 0.0f, "_timeToSend > 0");
        CHECK_AS(!_message.empty(), "!_message.empty()");
        CHECK_AS(_receiver.empty(), "_receiver == \"\"");
        _receiver = message;
        CHECK_AS(!_receiver.empty(), "!_receiver.empty()");
    } else {
        MessageReceiver::AcceptMessage(message);
    }
}

void ReminderControl::Update(float dt) {
    // While unarmed there is nothing to count, and no remaining time is announced.
    if (_timeToSend == 0.0f) return;
    ASSERT(dt > 0);
    _timeToSend -= dt;
    // The remaining time is announced in every armed frame, even the last one, when it may be at
    // or below 0.
    ComingChanges::Announce(_timeToSend);
    // Example: a delay of 0.5 with steps of 0.3 gives 0.2, then -0.1, which ends the wait and
    // sends.
    if (_timeToSend > 0.0f) return;
    _timeToSend = 0.0f;
    // Copies, and the members emptied first: the receiver may arm the reminder again.
    const std::string receiver = _receiver, message = _message;
    _receiver.clear();
    _message.clear();
    const bool hasReceiver = CHECK_AS(!receiver.empty(), "!_receiver.empty()");
    const bool hasMessage = CHECK_AS(!message.empty(), "!_message.empty()");
    if (hasReceiver && hasMessage) SendMessage(receiver, message);
}

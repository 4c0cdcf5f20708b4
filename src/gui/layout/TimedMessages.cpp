#include "gui/layout/TimedMessages.h"

#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "engine/window/ComingChanges.h"

#include <utility>

void TimedMessages::Add(
    const std::string& receiver, const std::string& message, float delay, bool onlyIfReceiverExists) {
    TimedMessage record;
    record._receiver = receiver;
    record._message = message;
    record._timeLeft = delay;
    record._onlyIfReceiverExists = onlyIfReceiverExists;
    // Appended behind the walk's position, so a running walk reaches it too.
    _records.push_back(std::move(record));
}

void TimedMessages::Clear() {
    _records.clear();
    _next = 0;
}

void TimedMessages::Update(float dt) {
    // A receiver that updates its sender's list from inside the send would walk it twice.
    if (!CHECK(!_isWalking)) return;
    _isWalking = true;
    _next = 0;
    while (_next < _records.size()) {
        TimedMessage& record = _records[_next];
        record._timeLeft -= dt;
        if (record._timeLeft > 0.0f) {
            ++_next;
            continue;
        }
        // Out of the list before the send: whatever the receiver does to the list (Add, Clear),
        // the walk goes on at _next, which Clear sets back to the start.
        TimedMessage due = std::move(record);
        _records.erase(_records.begin() + static_cast<std::ptrdiff_t>(_next));
        if (due._onlyIfReceiverExists && !IsReceiver(due._receiver)) continue;
        SendMessage(due._receiver, due._message);
    }
    _isWalking = false;
    for (const TimedMessage& record : _records) ComingChanges::Announce(record._timeLeft);
}

#pragma once
#include <cstddef>
#include <string>
#include <vector>

// One message waiting for its time.
struct TimedMessage {
    std::string _receiver;
    std::string _message;
    float _timeLeft = 0.0f;
    // Dropped unsent when nobody is registered under the receiver's name by then.
    bool _onlyIfReceiverExists = false;
};

// Messages to be sent after a delay, owned by a control that updates the list from its own
// update: each record is sent (and removed) in the first update in which its time has run out,
// records due together in the order they were added, a delay of 0 at the next update.
//
// A receiver may change the list while it is being sent to: a record added meanwhile is visited
// in the same walk with the same step, and a Clear empties the list and the walk goes on with
// whatever is added after it.
class TimedMessages {
public:
    void Add(const std::string& receiver, const std::string& message, float delay, bool onlyIfReceiverExists);
    void Update(float dt);
    void Clear();

    size_t GetCount() const { return _records.size(); }
    bool IsEmpty() const { return _records.empty(); }

private:
    std::vector<TimedMessage> _records;
    // While a walk runs: the index of the next record it visits.
    size_t _next = 0;
    bool _isWalking = false;
};

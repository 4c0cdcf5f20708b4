#pragma once
#include <vector>

// What a fish is doing (its state id, saved as "stateId") and the states a group run
// interrupted, so the fish can go back to them when it leaves the group.
class FishStates {
public:
    enum StateId {
        SWIMMING = 0,
        STUDYING = 1,        // at a water plant's point
        VISITING = 2,        // passing a plant's point again and again
        LOOKING = 3,         // at the cursor
        COMING = 4,          // to the cursor
        HIDING = 5,          // behind a water plant
        GROUPED = 6,         // in a group run
        CLICK_STUDYING = 7,  // going to a plant the player clicked
        FEEDING = 8,         // going to the feeder or the medicine
        SOLD = 9,
        BOUGHT = 10,
    };

    int GetStateId() const { return _stateId; }
    bool HasInterruptedStates() const { return !_stateStack.empty(); }

protected:
    void PushState() { _stateStack.push_back(_stateId); }
    // The state the last push interrupted, taken off the stack.
    int PopState() {
        const int top = _stateStack.back();
        _stateStack.pop_back();
        return top;
    }

    int _stateId = SWIMMING;
    std::vector<int> _stateStack;
};

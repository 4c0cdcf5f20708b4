/*
 * Hands each call to the attached panel at once, or keeps it with its caller's tag until a panel
 * attaches and runs the kept calls in the order they were made.
 */
#include "hiddenobject/targets/TargetPanelCalls.h"

#include "hiddenobject/targets/TargetPanel.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// At most one panel at a time; while this is null, Make keeps calls instead of running them.
TargetPanel* attachedPanel = nullptr;

// A function-local static is built on first use, so the queue exists whenever Make is first
// called.
std::vector<std::pair<const void*, TargetPanelCalls::Call>>& WaitingPanelCalls() {
    static std::vector<std::pair<const void*, TargetPanelCalls::Call>> calls;
    return calls;
}

}  // namespace

void TargetPanelCalls::Attach(TargetPanel& panel) {
    attachedPanel = &panel;
    // Taken out first: a waiting call that makes another one finds the panel attached.
    std::vector<std::pair<const void*, Call>> waiting;
    waiting.swap(WaitingPanelCalls());
    // The panel is checked again before each call: a waiting call that detaches the panel stops
    // the rest, which are then dropped with the swapped-out vector.
    for (auto& call : waiting)
        if (attachedPanel != nullptr) call.second(*attachedPanel);
}

void TargetPanelCalls::Detach(const TargetPanel& panel) {
    if (attachedPanel == &panel) attachedPanel = nullptr;
}

void TargetPanelCalls::Make(const void* caller, Call call) {
    if (attachedPanel != nullptr)
        call(*attachedPanel);
    else
        WaitingPanelCalls().emplace_back(caller, std::move(call));
}

void TargetPanelCalls::DropWaiting(const void* caller) {
    auto& calls = WaitingPanelCalls();
    // Erase-remove keeps the other callers' calls in their order; a caller with nothing waiting
    // changes nothing.
    calls.erase(std::remove_if(calls.begin(), calls.end(), [caller](const auto& call) { return call.first == caller; }),
        calls.end());
}

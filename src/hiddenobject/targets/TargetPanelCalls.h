#pragma once
#include <functional>

class TargetPanel;

// The way from a target list to the panel that shows it. The play screen builds the panel after
// the play field, which sets up its first targets while it is built: a call made while no panel
// is attached waits, and the panel that attaches gets the waiting calls first, in the order they
// were made. With a panel attached a call goes at once. A target list that goes drops the calls
// it left waiting, so no later screen's panel hears of a level that is over.
class TargetPanelCalls {
public:
    using Call = std::function<void(TargetPanel&)>;

    // The panel, while it lives; a newer one takes the place of an older one.
    static void Attach(TargetPanel& panel);
    // Only the attached panel leaves the place: a newer one may have taken it.
    static void Detach(const TargetPanel& panel);
    // A call of the caller (the target list) to the panel, now or once one is attached.
    static void Make(const void* caller, Call call);
    static void DropWaiting(const void* caller);
};

#pragma once
#include <map>
#include <set>
#include <string>

class ElementReader;

// The records the scroll panels' and the dispatcher's elements are read into, once, before the
// controls are built.

// Where a panel keeps its position and motion: in the control (lost with the screen) or in the
// active player's variables.
enum class ScrollStorageMode { Object, Local };

// An HScrollPanelControl or VScrollPanelControl element (beside "position", "children" and
// "messageReceiver", which the bases read): "isButtonDispatcher" (false), "speed" (required,
// above 0), "speedsTemplate" (optional: a template of "pair" elements with "time" and "speed",
// both rising), "storageMode" ("object" or "local") and "checkpoints" with "base", "difference"
// and "amount".
struct ScrollPanelData {
    // More checkpoints are reported and left out, as are those beyond the coordinate range.
    static constexpr int MAX_CHECKPOINTS = 10000;

    bool isButtonDispatcher = false;
    int speed = 1;
    // Press time in seconds -> speed; empty without a speeds template, else 0 -> speed first.
    std::map<float, int> speeds;
    ScrollStorageMode storageMode = ScrollStorageMode::Object;
    // Never empty: a checkpoints element that yields none (an amount below 1, or a missing
    // element) is reported and leaves its base alone.
    std::set<int> checkpoints;

    static ScrollPanelData Read(const ElementReader& panel);
};

// A ScrollDispatcherControl element: "templates" with the names "normal" and "hidden".
struct ScrollDispatcherData {
    std::string normalTemplate;
    std::string hiddenTemplate;

    static ScrollDispatcherData Read(const ElementReader& dispatcher);
};

// The name before the suffix of a companion's receiver name ("fish min button" -> "fish"). A
// name no longer than minLength or without the suffix is reported (the first check's text is
// "messageReceiverName.length() > " + minLength) and gives what is left of it after the cut.
std::string CutReceiverSuffix(const std::string& receiverName, const std::string& suffix);

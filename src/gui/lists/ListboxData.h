#pragma once
#include <string>

class ElementReader;

// A ListboxControl element (beside "position" and "messageReceiver", which the bases read):
// "templates" with "activeItemTemplate", "normalItemTemplate" and "scrollTemplate";
// "dimensions" with "itemDistance" (below 0: the items go down the screen), "minActiveIndex" and
// "maxActiveIndex" (the band of rows the active item keeps to); "doubleClickMessage" with
// "value" and "receiver". All required.
struct ListboxData {
    std::string activeItemTemplate;
    std::string normalItemTemplate;
    std::string scrollTemplate;
    int itemDistance = -1;
    int minActiveIndex = 0;
    int maxActiveIndex = 0;
    std::string doubleClickMessage;
    std::string doubleClickReceiver;

    static constexpr int MAX_ACTIVE_INDEX = 1000;  // either way

    static ListboxData Read(const ElementReader& listbox);
};

#pragma once
#include "core/object/Interface.h"

#include <string>

// One thing the player is asked to find: a group, how many of its items are left, and the text
// the target panel shows for it.
struct ISpyTarget : public Interface {
    ISpyTarget(const std::string& group_, int restItems_, const std::string& text_)
        : group(group_), restItems(restItems_), text(text_) {}

    std::string group;
    int restItems = 0;
    std::string text;
};

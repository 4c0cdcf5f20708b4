#pragma once
#include <string>

class ISpyItem;
struct Point;

// Hears the finds of a level's items the moment they happen (the play field). A found item tells
// its group first, then itself with its visible centre in whole pixels; the item has not yet
// marked itself found while it tells, so the listener sees the level as the click met it.
class FindListener {
public:
    virtual void OnGroupFound(const std::string& group) = 0;
    virtual void OnItemFound(const ISpyItem& item, const Point& point) = 0;
    // A hidden hint item was found at its position.
    virtual void OnHintFound(const ISpyItem& item, const Point& point) = 0;

protected:
    ~FindListener() = default;
};

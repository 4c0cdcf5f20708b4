#pragma once
#include "core/object/Interface.h"
#include "core/object/ObjectSmartPointer.h"

#include <cstddef>
#include <deque>

class ElementReader;
class ISpyStat;

// Turns rapid wrong clicks into a penalty: it keeps the play times of the recent misses, and the
// play field brings the penalty (and empties the queue) when a miss makes more than `MaxClicks`
// of them; a find empties it too. Old misses leave one per frame, so a burst ages out gradually.
class ClickModerator : public Interface {
public:
    // From the settings root's "ClickModerator": "ControlPeriod" and "MaxClicks", each a
    // required `value` ("Penalty" is looked up but carries nothing the game uses).
    ClickModerator(const ElementReader& settingsRoot, const ObjectSmartPointer<ISpyStat>& stat);

    void AddMiss();
    // Once per frame while the level plays: the oldest miss leaves when it is older than the
    // control period.
    void Update();
    void Clear();

    std::size_t GetCount() const { return _misses.size(); }
    // Whether the queue now holds more misses than allowed.
    bool IsOverLimit() const { return static_cast<int>(_misses.size()) > MaxClicks; }

    float ControlPeriod = 0.0f;
    int MaxClicks = 0;

private:
    ObjectSmartPointer<ISpyStat> _stat;
    std::deque<float> _misses;  // play times, oldest first
};

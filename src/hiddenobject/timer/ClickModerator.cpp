#include "hiddenobject/timer/ClickModerator.h"

#include "core/xml/ElementReader.h"
#include "hiddenobject/model/ISpyStat.h"

ClickModerator::ClickModerator(const ElementReader& settingsRoot, const ObjectSmartPointer<ISpyStat>& stat)
    : _stat(stat) {
    const ElementReader moderator = settingsRoot.GetChild("ClickModerator");
    // A period in seconds (up to an hour) and a count of misses: a nan period never lets a miss
    // go, and a negative count makes every miss a penalty.
    ControlPeriod = moderator.GetChild("ControlPeriod").GetFloatInRange("value", 0.0f, 3600.0f);
    MaxClicks = moderator.GetChild("MaxClicks").GetIntInRange("value", 0, 1000);
    if (const ElementReader penalty = moderator.FindChild("Penalty"))
        (void)penalty.GetFloatInRange("value", 0.0f, 1e6f);
}

void ClickModerator::AddMiss() { _misses.push_back(_stat->playTime); }

void ClickModerator::Update() {
    if (!_misses.empty() && _misses.front() + ControlPeriod < _stat->playTime) _misses.pop_front();
}

void ClickModerator::Clear() { _misses.clear(); }

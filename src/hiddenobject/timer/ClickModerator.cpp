#include "hiddenobject/timer/ClickModerator.h"

#include "core/xml/ElementReader.h"
#include "hiddenobject/model/ISpyStat.h"

ClickModerator::ClickModerator(const ElementReader& settingsRoot, const ObjectSmartPointer<ISpyStat>& stat)
    : _stat(stat) {
    const ElementReader moderator = settingsRoot.GetChild("ClickModerator");
    ControlPeriod = moderator.GetChild("ControlPeriod").GetFloat("value");
    MaxClicks = moderator.GetChild("MaxClicks").GetInt("value");
    moderator.FindChild("Penalty");
}

void ClickModerator::AddMiss() { _misses.push_back(_stat->playTime); }

void ClickModerator::Update() {
    if (!_misses.empty() && _misses.front() + ControlPeriod < _stat->playTime) _misses.pop_front();
}

void ClickModerator::Clear() { _misses.clear(); }

/*
 * Keeps one location's three level files and stage gate as read, its play counts in slots chosen
 * by levelmode::ToPlayCountSlot, and a bounded list of recently found groups.
 */
#include "hiddenobject/locations/Location.h"

#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"

#include <algorithm>

Location::Location(const ElementReader& reader)
    : _id(reader.GetString("id")), _levelDive(ReadGameFilePath(reader, "levelDive")),
      _levelCollect(ReadGameFilePath(reader, "levelCollect")), _levelGold(ReadGameFilePath(reader, "levelGold")),
      _minStage(reader.GetInt("minStage")) {}

int Location::GetPlayCount(LevelMode mode) const { return _playCounts[levelmode::ToPlayCountSlot(mode)]; }

void Location::SetPlayCount(LevelMode mode, int count) { _playCounts[levelmode::ToPlayCountSlot(mode)] = count; }

void Location::RememberFoundGroup(const std::string& group) {
    // A group that is already listed keeps its old place instead of moving to the newest end.
    if (std::find(_recentGroups.begin(), _recentGroups.end(), group) != _recentGroups.end()) return;
    _recentGroups.push_back(group);
    while (static_cast<int>(_recentGroups.size()) > kRecentGroupsSize) _recentGroups.pop_front();
}

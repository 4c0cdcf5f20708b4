#pragma once
#include "core/object/Interface.h"
#include "hiddenobject/levels/LevelMode.h"

#include <list>
#include <string>

class ElementReader;

// One underwater scene of the hidden-object mode: its three level files (one for the submersion
// and diver modes, one for collector, one for gold rush), the first stage at which it may be
// chosen at random, and the active player's history here: the levels started per mode and the
// groups found lately, which the next levels avoid as targets.
class Location : public Interface {
public:
    // The recent groups kept per location.
    static constexpr int kRecentGroupsSize = 24;

    // From a "Location" element: `id`, `levelDive`, `levelCollect`, `levelGold`, `minStage`.
    explicit Location(const ElementReader& reader);

    const std::string& GetId() const { return _id; }
    const std::string& GetLevelDive() const { return _levelDive; }
    const std::string& GetLevelCollect() const { return _levelCollect; }
    const std::string& GetLevelGold() const { return _levelGold; }
    int GetMinStage() const { return _minStage; }

    int GetPlayCount(LevelMode mode) const;
    void SetPlayCount(LevelMode mode, int count);

    // Appends the group unless it is there already; the oldest go while more than 24 are kept.
    void RememberFoundGroup(const std::string& group);
    const std::list<std::string>& GetRecentGroups() const { return _recentGroups; }
    void ClearRecentGroups() { _recentGroups.clear(); }

private:
    std::string _id;
    std::string _levelDive;
    std::string _levelCollect;
    std::string _levelGold;
    // By levelmode::ToPlayCountSlot: submersion, diver, gold rush, collector.
    int _playCounts[levelmode::kCount] = {0, 0, 0, 0};
    int _minStage = 0;
    std::list<std::string> _recentGroups;
};

#pragma once
#include "core/storage/LocalKey.h"

#include <string>

// The active player's values that only the hidden-object levels keep, each name spelt once. What
// the tank, the shop and the characters share with the levels (money, the current stage and
// mode, the hints) is the aquarium's `PlayerProgress`.
//
// Saves depend on every name spelt in HiddenObjectProgress.cpp: a stored name is how a saved
// value is found again, so a name keeps its spelling, or every player's saved value under it is
// lost. The game's scripts read some of them too ("temp:level finish time").
class HiddenObjectProgress {
public:
    // Registers the range of the numbers here the levels read as an index (StoredNumberBounds).
    static void RegisterBounds();

    // The character's once-only lessons: "Shown message [" + id + "]", true once shown.
    static LocalKey<bool> MessageShown(const std::string& id);
    // The lesson of the hidden hint items: shown for good, and tried on this level already.
    static LocalKey<bool> HintAboutHintShown();
    static LocalKey<bool> HintAboutHintTried();
    // The clock time at which the level was won, for the statistics' time bonus.
    static LocalKey<float> LevelFinishTime();
    // The share of the level's textures uploaded, for the loading screen's dial.
    static LocalKey<float> LoadLevelProgress();
    // The statistics' last tip ("Tip" + n).
    static LocalKey<int> TipNumber();
    // The location last played in the mode (its stored name, "diver").
    static LocalKey<std::string> LastLocationIn(const std::string& modeName);

    // The locations' history, XML values of the player's store (each also its root element's
    // name): every location's levels started per mode, the recent locations, and each location's
    // recent groups.
    static const std::string& PlaysCountName();
    static const std::string& RecentLocationsName();
    static const std::string& RecentGroupsName();
};

/*
 * Gives each hidden-object progress value its LocalKey under a fixed stored name, and hands out
 * the names of the XML history values. RegisterBounds sets the range of the tip number.
 */
#include "hiddenobject/progress/HiddenObjectProgress.h"

#include "core/storage/StoredNumberBounds.h"

// Every stored name below is in players' saves, and some in the game's scripts: it keeps its
// spelling, or the values saved under it are lost.

LocalKey<bool> HiddenObjectProgress::MessageShown(const std::string& id) {
    // The id goes between the brackets as it is, so every id has its own key.
    return LocalKey<bool>("Shown message [" + id + "]");
}
LocalKey<bool> HiddenObjectProgress::HintAboutHintShown() { return LocalKey<bool>("Shown hint about hint"); }
LocalKey<bool> HiddenObjectProgress::HintAboutHintTried() {
    return LocalKey<bool>("temp:tried to show hint about hint");
}
LocalKey<float> HiddenObjectProgress::LevelFinishTime() { return LocalKey<float>("temp:level finish time"); }
LocalKey<float> HiddenObjectProgress::LoadLevelProgress() { return LocalKey<float>("Load level progress"); }
LocalKey<int> HiddenObjectProgress::TipNumber() { return LocalKey<int>("NTip"); }
LocalKey<std::string> HiddenObjectProgress::LastLocationIn(const std::string& modeName) {
    return LocalKey<std::string>("LocationLastIn_" + modeName);
}

// A function-local static is built on the first call; every call returns the same object, so a
// caller may keep the reference.
const std::string& HiddenObjectProgress::PlaysCountName() {
    static const std::string name = "PlaysCount";
    return name;
}
const std::string& HiddenObjectProgress::RecentLocationsName() {
    static const std::string name = "LocationsLast";
    return name;
}
const std::string& HiddenObjectProgress::RecentGroupsName() {
    static const std::string name = "LastObjects";
    return name;
}

// The bound is set through TipNumber().Name(), so it always follows the key's spelling; the stored
// tip number is limited to 0 to 100000.
void HiddenObjectProgress::RegisterBounds() {
    StoredNumberBounds::Bound(TipNumber().Name(),
        StoredRange{0.0, 100000.0, "the statistics' last tip: the next is the text \"Tip\" + (n + 1)"});
}

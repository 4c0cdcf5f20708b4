#pragma once
#include "core/messages/MessageReceiver.h"
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/PlayerChangeListener.h"
#include "core/xml/Definition.h"
#include "hiddenobject/levels/LevelMode.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class Location;

// The hidden-object levels as the player meets them: the locations file's scenes, the scripted
// stages that come first, and the random choice of the next location and mode after them, by
// weights and by the player's history (kept in the player's variables "PlaysCount",
// "LocationsLast" and "LastObjects"). The scripts send "Upload" (the next level's textures, while
// the loading screen runs), "Release" and "Next"; the play field asks which level file comes.
//
// Built once, from the element "Locations" of the game's definitions file (attribute `path`: the
// locations file; child "messageReceiver"), and kept for the whole game. A second one is
// reported and stays out of the way.
//
// Where the history leaves no location to choose, the choice widens step by step instead of
// failing: first the location last played in the drawn mode comes back, then the recent
// locations (the stage gate always holds), and at last the player stays where he is.
class Locations : public Definition, public MessageReceiver, public PlayerChangeListener {
public:
    explicit Locations(const ObjectWeakPointer<XmlElement>& xe);
    ~Locations() override;

    // The one built, or null.
    static Locations* GetInstance();

    // The level file a mode plays at a location. The modes' rules own that choice and sit above
    // the locations, so the layer's registration installs it; without it (null) no level file is
    // found, and each look for one is reported.
    using LevelFileOfMode = const std::string& (*)(const Location& location, LevelMode mode);
    static void SetLevelFileOfMode(LevelFileOfMode levelFileOf);

    // "CurrentLocation" (created with the first stage's location when missing).
    std::string GetCurrentLocation();
    // The level file of the current location and mode; empty (reported) when either is unknown.
    std::string GetLevelFilename();
    // The current location's recent groups, oldest first.
    std::list<std::string> GetLastObjects();
    // The current location, or null (reported) when "CurrentLocation" names none.
    Location* GetCurrentLocationRecord();
    Location* FindLocation(const std::string& id) const;
    const std::list<std::string>& GetRecentLocations() const { return _recentLocations; }

    // Counts the level just played and stores the next location and mode: the next scripted
    // stage while there is one, then a random choice.
    void ChooseNextLevel();

    // One of the levels to come: the stage it is played at, its location, mode and level file.
    struct NextLevel {
        int stage = 0;
        std::string location;
        std::string mode;
        std::string levelFile;
    };
    // The next `count` levels, each chosen as "Next" would choose it once the level before is
    // played, from the active player's state as it stands, with draws from a generator of their
    // own seeded with `seed`. Nothing is stored or reported: the player's variables, the history
    // kept here and the game's shared random draws stay as they are. The game's generator seeded
    // the same would make the real choices these.
    std::vector<NextLevel> PreviewNextLevels(int count, uint32_t seed) const;

    // "Next", "Release", "Upload".
    void AcceptMessage(std::string message) override;
    // "Get current location usings in " + mode name or "current mode"; "Get current location
    // usings". Decimal answers.
    std::string AcceptMessageReply(std::string message) override;

    void BeforePlayerChange() override {}
    void AfterPlayerChange() override;

private:
    struct Weights {
        float classic = 0.0f;
        float diver = 0.0f;
        float gold = 0.0f;
        float collector0 = 0.0f;
        float collector1 = 0.0f;
    };

    // What choosing the next level reads and changes: the player's place in the progression and
    // his history. The real choice reads it from the player's variables and the locations and
    // stores it back; a look ahead works on a copy.
    struct Progress {
        std::string location;                       // "CurrentLocation"
        std::string mode;                           // "CurrentMode"
        std::string oldMode;                        // "OldMode"
        int stage = 0;                              // "CurrentStage"
        std::map<std::string, std::string> lastIn;  // "LocationLastIn_" + mode, by mode name
        // Each location's levels started, by levelmode::ToPlayCountSlot.
        std::map<std::string, std::array<int, levelmode::kCount>> playCounts;
        std::list<std::string> recentLocations;
    };
    // Where a choice's random numbers come from (randomRange's form), and whether its faults are
    // reported: a look ahead is quiet, the real choice reports them as they happen.
    struct Draws {
        std::function<float(float, float)> range;
        bool report = true;
    };

    // The player's history into the locations (construction, a change of player).
    void LoadHistory();
    void SaveHistory();
    // The first stage's location and mode: the defaults of a new player.
    std::string GetFirstStageLocation() const;
    std::string GetFirstStageMode() const;
    // "CurrentMode", created with the first stage's mode when missing.
    std::string GetCurrentModeName();
    // The active player's progress as it stands; creates no variable.
    Progress ReadProgress() const;
    // Back into the player's variables and the locations: what the choice changed.
    void StoreProgress(const Progress& progress);
    // Counts the level of the progress as played and moves it on to the next one.
    void Advance(Progress& progress, const Draws& draws) const;
    // The next random mode: no mode but submersion follows itself, and no third submersion.
    LevelMode DrawMode(const Progress& progress, const Draws& draws) const;
    // The locations newMode may go to at the stage, narrowed as the random choice narrows them;
    // newMode may change when no location can take a diver level.
    std::vector<const Location*> Candidates(const Progress& progress, LevelMode& newMode, int stage, bool skipLastIn,
        bool skipRecent, bool report, const Draws& draws) const;
    const Location* WeightedPick(const Progress& progress, const std::vector<const Location*>& candidates,
        LevelMode mode, const Draws& draws) const;

    std::map<std::string, ObjectSmartPointer<Location>> _locationsMap;
    std::vector<std::pair<std::string, std::string>> _stages;  // (location, mode)
    std::list<std::string> _recentLocations;
    Weights _weights;
    int _lastLocationsSize = 0;
    bool _isTheInstance = false;
};

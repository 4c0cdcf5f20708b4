/*
 * Reads the locations file into one shared Locations: the locations by id, the scripted stage list
 * and the random settings, with each location's three level files handed to levelResourceManager.
 * The player's history lives in permanent storage and in each Location. ChooseNextLevel runs
 * ReadProgress, Advance, StoreProgress and SaveHistory in that order. Advance changes only a
 * Progress value and takes its random numbers from a Draws, so PreviewNextLevels can replay it
 * with a seeded generator, silently and without storing anything. Stages inside the list are taken
 * as written; past the list, DrawMode picks a mode by weight, and Candidates and WeightedPick pick
 * a location, favouring ones played less.
 */
#include "hiddenobject/locations/Locations.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/GameFilePath.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "engine/window/TimeCounter.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/progress/HiddenObjectProgress.h"

#include <algorithm>
#include <set>

namespace PS = PermanentStorage;

namespace {

// Only the first object constructed becomes the instance; a later one is counted, reported and
// left empty.
Locations* instance = nullptr;
int instanceCount = 0;
// Maps a location and mode to a level file. Until SetLevelFileOfMode installs it, GetLevelFilename
// reports and gives an empty name, and previews carry no file.
Locations::LevelFileOfMode levelFileOfMode = nullptr;

// Random draws that the data could make endless (weights that leave only one mode) stop here.
constexpr int kMaxDraws = 100;

}  // namespace

Locations::Locations(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe), MessageReceiver(xe) {
    ++instanceCount;
    if (!CHECK_AS(instanceCount == 1, "count == 1")) return;
    _isTheInstance = true;
    instance = this;
    TimeCounter counter("Read levels xml files time = ");
    const std::string path = ReadGameFilePath(ElementReader(xe), "path");
    if (path.empty()) return;  // missing, or outside the game's folder: reported
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    ObjectWeakPointer<XmlElement> rootPointer = document->GetRoot();
    XmlElement* root = XmlRaw(rootPointer);
    if (root == nullptr || root->PeekName().empty()) return;  // the reader has said why
    Locale::SubstituteLocale(rootPointer);
    const ElementReader reader(root);
    for (const ElementReader& element : reader.GetChild("LocationsList").GetChildren("Location")) {
        ObjectSmartPointer<Location> location(new Location(element));
        // When an id repeats, the first location with that id keeps its place in the map.
        if (!_locationsMap.insert(std::make_pair(location->GetId(), location)).second)
            REPORT_ERROR("Location #" + location->GetId() + " is already exists");
        levelResourceManager.ReadLevelResources(location->GetLevelDive());
        levelResourceManager.ReadLevelResources(location->GetLevelCollect());
        levelResourceManager.ReadLevelResources(location->GetLevelGold());
    }
    counter.WriteToLog();
    for (const ElementReader& stage : reader.GetChild("StagesList").GetChildren("Stage")) {
        const std::string mode = stage.GetString("mode");
        LevelMode parsed = LevelMode::Submersion;
        // An unknown mode name is reported, but the stage keeps the name as written.
        if (!levelmode::FromName(mode, parsed)) stage.ReportFault("mode", "false");
        _stages.push_back(std::make_pair(stage.GetString("location"), mode));
    }
    ASSERT(!_stages.empty());
    const ElementReader random = reader.GetChild("RandomSettings");
    _weights.classic = random.GetChild("WeightClassic").GetFloat("value");
    _weights.diver = random.GetChild("WeightDiver").GetFloat("value");
    _weights.gold = random.GetChild("WeightGold").GetFloat("value");
    _weights.collector0 = random.GetChild("WeightCollector0").GetFloat("value");
    _weights.collector1 = random.GetChild("WeightCollector1").GetFloat("value");
    // Sets how many recent locations Advance keeps; a negative value keeps none.
    _lastLocationsSize = random.GetChild("LastLocationsSize").GetInt("value");
    root->CheckAllVisited();
    LoadHistory();
}

// Only the instance clears the shared pointer and the resources, so a rejected second object
// leaves the first one working.
Locations::~Locations() {
    AllowDestructor();
    --instanceCount;
    if (!_isTheInstance) return;
    instance = nullptr;
    _locationsMap.clear();
    levelResourceManager.Clear();
}

Locations* Locations::GetInstance() { return instance; }

void Locations::SetLevelFileOfMode(LevelFileOfMode levelFileOf) { levelFileOfMode = levelFileOf; }

// With no stages, the first location is empty and the first mode is submersion's name.
std::string Locations::GetFirstStageLocation() const { return _stages.empty() ? std::string() : _stages[0].first; }
std::string Locations::GetFirstStageMode() const {
    return _stages.empty() ? std::string(levelmode::ToName(LevelMode::Submersion)) : _stages[0].second;
}

// Gives the saved location, or stores the first stage's location in its place when none is saved
// yet.
std::string Locations::GetCurrentLocation() {
    ASSERT(_locationsMap.size() > 0);
    return PlayerProgress::CurrentLocation().GetOrStore(GetFirstStageLocation());
}

std::string Locations::GetCurrentModeName() { return PlayerProgress::CurrentMode().GetOrStore(GetFirstStageMode()); }

// The pointer belongs to the map entry and stays valid until the destructor clears the map.
Location* Locations::FindLocation(const std::string& id) const {
    auto i = _locationsMap.find(id);
    return i != _locationsMap.end() ? i->second.operator->() : nullptr;
}

Location* Locations::GetCurrentLocationRecord() {
    Location* location = FindLocation(GetCurrentLocation());
    CHECK_AS(location != nullptr, "i != _locationsMap.end()");
    return location;
}

// Returns an empty name when the current location is unknown, the mode name does not parse, or no
// level-file function is installed; its check reports each case.
std::string Locations::GetLevelFilename() {
    Location* location = GetCurrentLocationRecord();
    if (location == nullptr) return std::string();
    LevelMode mode = LevelMode::Submersion;
    if (!CHECK_AS(levelmode::FromName(GetCurrentModeName(), mode), "false")) return std::string();
    if (!CHECK_AS(levelFileOfMode != nullptr, "levelFileOfMode != nullptr")) return std::string();
    return levelFileOfMode(*location, mode);
}

std::list<std::string> Locations::GetLastObjects() {
    Location* location = GetCurrentLocationRecord();
    return location != nullptr ? location->GetRecentGroups() : std::list<std::string>();
}

void Locations::AfterPlayerChange() { LoadHistory(); }

// Makes sure the stage, location and mode are stored, then rebuilds the history from storage. Play
// counts and recent groups are reset first, so a location absent from the save starts at zero and
// nothing of the previous player remains.
void Locations::LoadHistory() {
    PlayerProgress::CurrentStage().GetOrStore(0);
    if (!CHECK_AS(_locationsMap.size() > 0, "_locationsMap.size() > 0")) return;
    GetCurrentLocation();
    GetCurrentModeName();
    // A saved id that names no location (an older locations file, a hand-edited save) is
    // reported and its entry skipped; the rest of the history stands.
    const auto find = [this](const ElementReader& entry, const std::string& variable) -> Location* {
        const std::string id = entry.GetString("id");
        Location* location = FindLocation(id);
        if (location == nullptr)
            REPORT_ERROR(std::string("The player's \"") + variable + "\" names the location \"" + id +
                         "\", which the locations file lacks: the entry is skipped");
        return location;
    };
    for (auto& entry : _locationsMap)
        for (LevelMode mode : levelmode::kAll) entry.second->SetPlayCount(mode, 0);
    const std::string& plays = HiddenObjectProgress::PlaysCountName();
    if (PS::IsLocalNameDefined(plays)) {
        // Each count read is held to the range 0..PlayerProgress::kMaxAmount.
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml(plays)).GetChildren("Location")) {
            Location* location = find(entry, plays);
            if (location == nullptr) continue;
            for (LevelMode mode : levelmode::kAll)
                // A count the next level adds one to, and whose next draws weigh by it.
                location->SetPlayCount(
                    mode, entry.GetIntInRange(levelmode::ToPlaysCountAttribute(mode), 0, PlayerProgress::kMaxAmount));
        }
    }
    _recentLocations.clear();
    const std::string& recentLocations = HiddenObjectProgress::RecentLocationsName();
    if (PS::IsLocalNameDefined(recentLocations)) {
        // The saved order is kept, oldest first, matching how Advance appends.
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml(recentLocations)).GetChildren("Location"))
            if (Location* location = find(entry, recentLocations)) _recentLocations.push_back(location->GetId());
    }
    for (auto& entry : _locationsMap) entry.second->ClearRecentGroups();
    const std::string& recentGroups = HiddenObjectProgress::RecentGroupsName();
    if (PS::IsLocalNameDefined(recentGroups)) {
        // Going through RememberFoundGroup drops repeated groups and keeps at most the newest 24
        // per location.
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml(recentGroups)).GetChildren("Location")) {
            Location* location = find(entry, recentGroups);
            if (location == nullptr) continue;
            for (const ElementReader& object : entry.GetChildren("object"))
                location->RememberFoundGroup(object.GetString("objectId"));
        }
    }
}

// Writes the three values LoadHistory reads: one counts entry and one groups entry per location,
// in id order, and the recent locations in their own order.
void Locations::SaveHistory() {
    ObjectSmartPointer<XmlElement> plays(new XmlElement(HiddenObjectProgress::PlaysCountName()));
    ObjectSmartPointer<XmlElement> last(new XmlElement(HiddenObjectProgress::RecentLocationsName()));
    ObjectSmartPointer<XmlElement> objects(new XmlElement(HiddenObjectProgress::RecentGroupsName()));
    for (const auto& entry : _locationsMap) {
        ObjectSmartPointer<XmlElement> counts(new XmlElement("Location"));
        counts->SetAttribute("id", entry.first);
        for (LevelMode mode : {LevelMode::Submersion, LevelMode::Diver, LevelMode::Collector, LevelMode::GoldRush})
            counts->SetIntAttribute(levelmode::ToPlaysCountAttribute(mode), entry.second->GetPlayCount(mode));
        plays->AddChild(counts);
        ObjectSmartPointer<XmlElement> groups(new XmlElement("Location"));
        groups->SetAttribute("id", entry.first);
        for (const std::string& group : entry.second->GetRecentGroups()) {
            ObjectSmartPointer<XmlElement> object(new XmlElement("object"));
            object->SetAttribute("objectId", group);
            groups->AddChild(object);
        }
        objects->AddChild(groups);
    }
    for (const std::string& id : _recentLocations) {
        ObjectSmartPointer<XmlElement> location(new XmlElement("Location"));
        location->SetAttribute("id", id);
        last->AddChild(location);
    }
    PS::SetLocalXml(HiddenObjectProgress::PlaysCountName(), plays);
    PS::SetLocalXml(HiddenObjectProgress::RecentLocationsName(), last);
    PS::SetLocalXml(HiddenObjectProgress::RecentGroupsName(), objects);
}

// Copies everything Advance needs into plain values keyed by location id and mode name; missing
// values give the defaults.
Locations::Progress Locations::ReadProgress() const {
    Progress progress;
    progress.location = PlayerProgress::CurrentLocation().GetIfDefined(GetFirstStageLocation());
    progress.mode = PlayerProgress::CurrentMode().GetIfDefined(GetFirstStageMode());
    progress.oldMode = PlayerProgress::OldMode().GetIfDefined("");
    progress.stage = PlayerProgress::CurrentStage().GetIfDefined(0);
    for (LevelMode mode : levelmode::kAll) {
        const LocalKey<std::string> lastIn = HiddenObjectProgress::LastLocationIn(levelmode::ToName(mode));
        if (lastIn.IsDefined()) progress.lastIn[levelmode::ToName(mode)] = lastIn.Get();
    }
    for (const auto& entry : _locationsMap)
        for (LevelMode mode : levelmode::kAll)
            progress.playCounts[entry.first][levelmode::ToPlayCountSlot(mode)] = entry.second->GetPlayCount(mode);
    progress.recentLocations = _recentLocations;
    return progress;
}

// Does the reverse of ReadProgress. A last-in key is written only when it changes, and counts for
// ids that are no longer known are dropped.
void Locations::StoreProgress(const Progress& progress) {
    for (const auto& entry : progress.lastIn) {
        const LocalKey<std::string> lastIn = HiddenObjectProgress::LastLocationIn(entry.first);
        if (!lastIn.IsDefined() || lastIn.Get() != entry.second) lastIn.Set(entry.second);
    }
    for (const auto& entry : progress.playCounts)
        if (Location* location = FindLocation(entry.first))
            for (LevelMode mode : levelmode::kAll)
                location->SetPlayCount(mode, entry.second[levelmode::ToPlayCountSlot(mode)]);
    _recentLocations = progress.recentLocations;
    PlayerProgress::CurrentStage().Set(progress.stage);
    PlayerProgress::CurrentLocation().Set(progress.location);
    PlayerProgress::CurrentMode().Set(progress.mode);
    // The scripted stages leave the mode before the last one alone.
    if (!PlayerProgress::OldMode().IsDefined() || PlayerProgress::OldMode().Get() != progress.oldMode)
        PlayerProgress::OldMode().Set(progress.oldMode);
}

// everyOneCollected holds when every location in the counts has a collector count above 0, and so
// also when there are none; it picks which collector weight counts. The draw falls through the
// weights in order. Weights classic 4, diver 2, gold 1 and collector 3 give a total of 10, so x =
// 5 is diver (5 - 4 < 2), x = 6.5 is gold and x = 8 is collector.
LevelMode Locations::DrawMode(const Progress& progress, const Draws& draws) const {
    bool everyOneCollected = true;
    for (const auto& entry : progress.playCounts)
        if (entry.second[levelmode::ToPlayCountSlot(LevelMode::Collector)] == 0) everyOneCollected = false;
    const float total = _weights.classic + _weights.diver + _weights.gold +
                        (everyOneCollected ? _weights.collector1 : _weights.collector0);
    LevelMode current = LevelMode::Submersion;
    const bool hasCurrent = levelmode::FromName(progress.mode, current);
    LevelMode old = LevelMode::Submersion;
    const bool hasOld = levelmode::FromName(progress.oldMode, old);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const float x = draws.range(0.0f, total);
        LevelMode mode = LevelMode::Collector;
        if (x < _weights.classic)
            mode = LevelMode::Submersion;
        else if (x - _weights.classic < _weights.diver)
            mode = LevelMode::Diver;
        else if (x - _weights.classic - _weights.diver < _weights.gold)
            mode = LevelMode::GoldRush;
        // Drawing the current mode gives submersion instead. The redraw below can then only happen
        // when the last two levels were both submersion and submersion comes up again, so a third
        // submersion in a row is drawn anew.
        if (hasCurrent && mode == current) mode = LevelMode::Submersion;
        if (hasCurrent && hasOld && current == old && mode == current) continue;
        return mode;
    }
    if (draws.report)
        REPORT_ERROR("The random settings leave no mode to draw after a second submersion level: submersion is played");
    return LevelMode::Submersion;
}

// Filters the locations in steps. The stage gate (minStage above stage) always applies; the recent
// list and the last location in this mode apply only when asked. If any candidate has minStage
// equal to stage, only those stay, so a new location is introduced at its own stage.
std::vector<const Location*> Locations::Candidates(const Progress& progress, LevelMode& newMode, int stage,
    bool skipLastIn, bool skipRecent, bool report, const Draws& draws) const {
    // The last-in location is looked up for the mode as it came in, before the diver branch may
    // change it.
    const auto lastInEntry = progress.lastIn.find(levelmode::ToName(newMode));
    const std::string lastIn = lastInEntry != progress.lastIn.end() ? lastInEntry->second : std::string();
    const auto count = [&progress](const Location* location, LevelMode mode) {
        const auto counts = progress.playCounts.find(location->GetId());
        return counts != progress.playCounts.end() ? counts->second[levelmode::ToPlayCountSlot(mode)] : 0;
    };
    const std::list<std::string>& recent = progress.recentLocations;
    std::vector<const Location*> candidates;
    for (const auto& entry : _locationsMap) {
        const std::string& id = entry.first;
        if (skipRecent && std::find(recent.begin(), recent.end(), id) != recent.end()) continue;
        if (skipLastIn && id == lastIn) continue;
        if (entry.second->GetMinStage() > stage) continue;
        candidates.push_back(entry.second.operator->());
    }
    std::vector<const Location*> fresh;
    for (const Location* location : candidates)
        if (location->GetMinStage() == stage) fresh.push_back(location);
    if (!fresh.empty()) {
        candidates = fresh;
        if (fresh.size() > 1 && report)
            REPORT_ERROR("Более одной НОВОЙ локации на уровне номер " + Int::ToString(stage));
    }
    // Diver is offered only where submersion was played at least twice. With no such location,
    // newMode is redrawn; the caller sees the change through the reference, and later passes keep
    // the new mode, so a redraw to collector then meets the collector filter.
    if (newMode == LevelMode::Diver) {
        std::vector<const Location*> practised;
        for (const Location* location : candidates)
            if (count(location, LevelMode::Submersion) >= 2) practised.push_back(location);
        if (!practised.empty()) {
            candidates = practised;
        } else {
            int draw = 0;
            while (newMode == LevelMode::Diver && draw++ < kMaxDraws) newMode = DrawMode(progress, draws);
            if (newMode == LevelMode::Diver) {
                if (draws.report)
                    REPORT_ERROR("The random settings leave no mode but diver to draw: submersion is played");
                newMode = LevelMode::Submersion;
            }
        }
    }
    // Collector keeps only the locations with the fewest collector plays among the candidates.
    if (newMode == LevelMode::Collector && !candidates.empty()) {
        int fewest = count(candidates.front(), LevelMode::Collector);
        for (const Location* location : candidates) fewest = std::min(fewest, count(location, LevelMode::Collector));
        std::vector<const Location*> least;
        for (const Location* location : candidates)
            if (count(location, LevelMode::Collector) == fewest) least.push_back(location);
        candidates = least;
    }
    return candidates;
}

// Uses one pass of weighted reservoir sampling: each location weighs 1 / (plays in this mode + 1)
// and replaces the choice with chance weight / running sum. Plays of 0 and 1 give weights 1 and
// 0.5. The first is always taken, and the second replaces it with chance 0.5 / 1.5, so they come
// out 2/3 and 1/3. No candidates give null.
const Location* Locations::WeightedPick(const Progress& progress, const std::vector<const Location*>& candidates,
    LevelMode mode, const Draws& draws) const {
    const Location* choice = nullptr;
    float sum = 0.0f;
    for (const Location* location : candidates) {
        const auto counts = progress.playCounts.find(location->GetId());
        const int played = counts != progress.playCounts.end() ? counts->second[levelmode::ToPlayCountSlot(mode)] : 0;
        const float weight = 1.0f / static_cast<float>(played + 1);
        sum += weight;
        if (draws.range(0.0f, sum) <= weight) choice = location;
    }
    return choice;
}

void Locations::Advance(Progress& progress, const Draws& draws) const {
    const auto check = [&draws](bool holds, const char* expression) {
        return draws.report ? CHECK_AS(holds, expression) : holds;
    };
    const std::string loc = progress.location;
    const std::string modeName = progress.mode;
    LevelMode mode = LevelMode::Submersion;
    const bool hasMode = check(levelmode::FromName(modeName, mode), "false");
    if (hasMode) progress.lastIn[levelmode::ToName(mode)] = loc;
    const auto played = progress.playCounts.find(loc);
    if (check(played != progress.playCounts.end(), "i != _locationsMap.end()") && hasMode)
        ++played->second[levelmode::ToPlayCountSlot(mode)];
    // With _lastLocationsSize 3, the list [a, b, c] plus a finished level in d becomes [b, c, d].
    progress.recentLocations.push_back(loc);
    while (static_cast<int>(progress.recentLocations.size()) > std::max(0, _lastLocationsSize))
        progress.recentLocations.pop_front();
    const int stage = progress.stage + 1;
    progress.stage = stage;

    // While the new stage is inside the list, its location and mode are taken as written and
    // oldMode is left alone. With 5 stages, stages 0..4 are scripted and stage 5 is the first one
    // drawn.
    if (stage < static_cast<int>(_stages.size())) {
        progress.location = _stages[stage].first;
        progress.mode = _stages[stage].second;
        return;
    }
    LevelMode newMode = DrawMode(progress, draws);
    // Each pass gives back what the one before held out, the stage gate aside.
    const bool passes[][2] = {{true, true}, {false, true}, {false, false}};
    const Location* choice = nullptr;
    // Pass 0 skips the last location in this mode and the recent ones, pass 1 skips only the
    // recent ones, and pass 2 skips neither; only pass 0 reports.
    for (int pass = 0; pass < 3 && choice == nullptr; ++pass) {
        const std::vector<const Location*> candidates =
            Candidates(progress, newMode, stage, passes[pass][0], passes[pass][1], pass == 0 && draws.report, draws);
        choice = WeightedPick(progress, candidates, newMode, draws);
        if (choice == nullptr && pass == 0 && draws.report)
            REPORT_ERROR(std::string("No location is left for a ") + levelmode::ToName(newMode) + " level at stage " +
                         Int::ToString(stage) + ": the choice widens");
    }
    // If even the widest pass finds nothing, as when no location's minStage has been reached, the
    // location stays the same.
    progress.location = choice != nullptr ? choice->GetId() : loc;
    progress.mode = levelmode::ToName(newMode);
    // The mode just finished becomes the old mode for DrawMode's next rule.
    progress.oldMode = modeName;
}

// Advances with the game's random numbers and with reports on. A "win" or "time" exit adds one to
// CurrentN, and any other exit leaves it. SaveHistory comes last so the stored counts and recent
// lists include this level.
void Locations::ChooseNextLevel() {
    // The checks keep the words their reports have always had.
    ASSERT(PS::IsLocalNameDefined("CurrentLocation"));
    ASSERT(PS::IsLocalNameDefined("CurrentMode"));
    ASSERT(PS::IsLocalNameDefined("CurrentStage"));
    Progress progress = ReadProgress();
    Advance(progress, Draws{[](float low, float high) { return Math::randomRange(low, high); }, true});
    StoreProgress(progress);
    const std::string exitType = PlayerProgress::ExitType().GetOrStore("none");
    if (exitType == "win" || exitType == "time")
        PlayerProgress::CurrentN().Set(PlayerProgress::CurrentN().GetOrStore(0) + 1);
    SaveHistory();
}

// Runs Advance count times on a copy of the progress, with draws taken from the seeded state and
// no reports, and stores nothing. Each entry is the level that step leads to.
std::vector<Locations::NextLevel> Locations::PreviewNextLevels(int count, uint32_t seed) const {
    Progress progress = ReadProgress();
    uint32_t state = seed;
    const Draws draws{[&state](float low, float high) { return Math::randomRange(state, low, high); }, false};
    std::vector<NextLevel> levels;
    for (int i = 0; i < count; ++i) {
        Advance(progress, draws);
        NextLevel level;
        level.stage = progress.stage;
        level.location = progress.location;
        level.mode = progress.mode;
        LevelMode mode = LevelMode::Submersion;
        const Location* location = FindLocation(progress.location);
        if (location != nullptr && levelFileOfMode != nullptr && levelmode::FromName(progress.mode, mode))
            level.levelFile = levelFileOfMode(*location, mode);
        levels.push_back(level);
    }
    return levels;
}

// Handles the scripts' commands: "Next" chooses the next level, "Release" lets the uploaded
// textures go, and "Upload" loads the textures of the current level's file. Any other message
// fails the check.
void Locations::AcceptMessage(std::string message) {
    if (message == "Next") {
        ChooseNextLevel();
    } else if (message == "Release") {
        levelResourceManager.ReleaseGroup();
    } else if (message == "Upload") {
        const std::string levelFile = GetLevelFilename();
        if (!levelFile.empty()) levelResourceManager.LoadGroup(levelFile);
    } else {
        CHECK_AS(false, "false");
    }
}

// Answers with the play count of the current location. The prefix followed by a mode name gives
// that mode's count, with "current mode" standing for the player's mode now; a name that does not
// parse gives "0". Without the suffix, the counts of all modes are summed. Any other question
// fails the check and gets an empty answer.
std::string Locations::AcceptMessageReply(std::string message) {
    const std::string usingsIn = "Get current location usings in ";
    Location* location = nullptr;
    if (message.compare(0, usingsIn.size(), usingsIn) == 0) {
        std::string name = message.substr(usingsIn.size());
        if (name == "current mode") name = GetCurrentModeName();
        LevelMode mode = LevelMode::Submersion;
        if (!CHECK_AS(levelmode::FromName(name, mode), "false")) return "0";
        location = GetCurrentLocationRecord();
        return Int::ToString(location != nullptr ? location->GetPlayCount(mode) : 0);
    }
    if (message == "Get current location usings") {
        location = GetCurrentLocationRecord();
        int sum = 0;
        if (location != nullptr)
            for (LevelMode mode : levelmode::kAll) sum += location->GetPlayCount(mode);
        return Int::ToString(sum);
    }
    CHECK_AS(false, "false");
    return std::string();
}

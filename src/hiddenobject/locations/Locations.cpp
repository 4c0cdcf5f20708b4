#include "hiddenobject/locations/Locations.h"

#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "core/xml/read/XmlDocumentRead.h"
#include "engine/resources/Locale.h"
#include "engine/resources/ResourceManager.h"
#include "engine/window/TimeCounter.h"
#include "hiddenobject/levels/LevelResourceManager.h"
#include "hiddenobject/locations/Location.h"

#include <algorithm>
#include <set>

namespace PS = PermanentStorage;

namespace {

Locations* instance = nullptr;
int instanceCount = 0;

// Random draws that the data could make endless (weights that leave only one mode) stop here.
constexpr int kMaxDraws = 100;

std::string LastInName(LevelMode mode) { return std::string("LocationLastIn_") + levelmode::ToName(mode); }

}  // namespace

Locations::Locations(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe), MessageReceiver(xe) {
    ++instanceCount;
    if (!CHECK_AS(instanceCount == 1, "count == 1")) return;
    _isTheInstance = true;
    instance = this;
    TimeCounter counter("Read levels xml files time = ");
    const std::string path = ElementReader(xe).GetString("path");
    ObjectSmartPointer<XmlDocumentRead> document(new XmlDocumentRead(path));
    ObjectWeakPointer<XmlElement> rootPointer = document->GetRoot();
    XmlElement* root = XmlRaw(rootPointer);
    if (root == nullptr || root->PeekName().empty()) return;  // the reader has said why
    Locale::SubstituteLocale(rootPointer);
    const ElementReader reader(root);
    for (const ElementReader& element : reader.GetChild("LocationsList").GetChildren("Location")) {
        ObjectSmartPointer<Location> location(new Location(element));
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
    _lastLocationsSize = random.GetChild("LastLocationsSize").GetInt("value");
    root->CheckAllVisited();
    LoadHistory();
}

Locations::~Locations() {
    AllowDestructor();
    --instanceCount;
    if (!_isTheInstance) return;
    instance = nullptr;
    _locationsMap.clear();
    levelResourceManager.Clear();
}

Locations* Locations::GetInstance() { return instance; }

std::string Locations::GetFirstStageLocation() const { return _stages.empty() ? std::string() : _stages[0].first; }
std::string Locations::GetFirstStageMode() const {
    return _stages.empty() ? std::string(levelmode::ToName(LevelMode::Submersion)) : _stages[0].second;
}

std::string Locations::GetCurrentLocation() {
    ASSERT(_locationsMap.size() > 0);
    return PS::GetLocalStringOrDef("CurrentLocation", GetFirstStageLocation());
}

std::string Locations::GetCurrentModeName() { return PS::GetLocalStringOrDef("CurrentMode", GetFirstStageMode()); }

Location* Locations::FindLocation(const std::string& id) const {
    auto i = _locationsMap.find(id);
    return i != _locationsMap.end() ? i->second.operator->() : nullptr;
}

Location* Locations::GetCurrentLocationRecord() {
    Location* location = FindLocation(GetCurrentLocation());
    CHECK_AS(location != nullptr, "i != _locationsMap.end()");
    return location;
}

std::string Locations::GetLevelFilename() {
    Location* location = GetCurrentLocationRecord();
    if (location == nullptr) return std::string();
    LevelMode mode = LevelMode::Submersion;
    if (!CHECK_AS(levelmode::FromName(GetCurrentModeName(), mode), "false")) return std::string();
    return location->GetLevelFile(mode);
}

std::string Locations::GetModeDescription() {
    LevelMode mode = LevelMode::Submersion;
    if (!CHECK_AS(levelmode::FromName(GetCurrentModeName(), mode), "false")) return std::string();
    switch (mode) {
        case LevelMode::Submersion:
            return resourceManager.GetString("DeepDivingDesc");
        case LevelMode::Collector:
            return resourceManager.GetString("CollectorDesc" + GetCurrentLocation());
        case LevelMode::Diver:
            return resourceManager.GetString("DiverDesc");
        case LevelMode::GoldRush:
            return resourceManager.GetString("GoldRushDesc");
    }
    return std::string();
}

std::list<std::string> Locations::GetLastObjects() {
    Location* location = GetCurrentLocationRecord();
    return location != nullptr ? location->GetRecentGroups() : std::list<std::string>();
}

void Locations::AfterPlayerChange() { LoadHistory(); }

void Locations::LoadHistory() {
    PS::GetLocalIntOrDef("CurrentStage", 0);
    if (!CHECK_AS(_locationsMap.size() > 0, "_locationsMap.size() > 0")) return;
    GetCurrentLocation();
    GetCurrentModeName();
    // A saved id that names no location (an older locations file, a hand-edited save) is
    // reported and its entry skipped; the rest of the history stands.
    const auto find = [this](const ElementReader& entry, const char* variable) -> Location* {
        const std::string id = entry.GetString("id");
        Location* location = FindLocation(id);
        if (location == nullptr)
            REPORT_ERROR(std::string("The player's \"") + variable + "\" names the location \"" + id +
                         "\", which the locations file lacks: the entry is skipped");
        return location;
    };
    for (auto& entry : _locationsMap)
        for (LevelMode mode : levelmode::kAll) entry.second->SetPlayCount(mode, 0);
    if (PS::IsLocalNameDefined("PlaysCount")) {
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml("PlaysCount")).GetChildren("Location")) {
            Location* location = find(entry, "PlaysCount");
            if (location == nullptr) continue;
            for (LevelMode mode : levelmode::kAll)
                location->SetPlayCount(mode, entry.GetInt(levelmode::ToPlaysCountAttribute(mode)));
        }
    }
    _recentLocations.clear();
    if (PS::IsLocalNameDefined("LocationsLast")) {
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml("LocationsLast")).GetChildren("Location"))
            if (Location* location = find(entry, "LocationsLast")) _recentLocations.push_back(location->GetId());
    }
    for (auto& entry : _locationsMap) entry.second->ClearRecentGroups();
    if (PS::IsLocalNameDefined("LastObjects")) {
        for (const ElementReader& entry : ElementReader(PS::GetLocalXml("LastObjects")).GetChildren("Location")) {
            Location* location = find(entry, "LastObjects");
            if (location == nullptr) continue;
            for (const ElementReader& object : entry.GetChildren("object"))
                location->RememberFoundGroup(object.GetString("objectId"));
        }
    }
}

void Locations::SaveHistory() {
    ObjectSmartPointer<XmlElement> plays(new XmlElement("PlaysCount"));
    ObjectSmartPointer<XmlElement> last(new XmlElement("LocationsLast"));
    ObjectSmartPointer<XmlElement> objects(new XmlElement("LastObjects"));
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
    PS::SetLocalXml("PlaysCount", plays);
    PS::SetLocalXml("LocationsLast", last);
    PS::SetLocalXml("LastObjects", objects);
}

LevelMode Locations::DrawMode() {
    bool everyOneCollected = true;
    for (const auto& entry : _locationsMap)
        if (entry.second->GetPlayCount(LevelMode::Collector) == 0) everyOneCollected = false;
    const float total = _weights.classic + _weights.diver + _weights.gold +
                        (everyOneCollected ? _weights.collector1 : _weights.collector0);
    LevelMode current = LevelMode::Submersion;
    const bool hasCurrent = levelmode::FromName(GetCurrentModeName(), current);
    LevelMode old = LevelMode::Submersion;
    const bool hasOld = levelmode::FromName(PS::GetLocalStringOrDef("OldMode", ""), old);
    for (int draw = 0; draw < kMaxDraws; ++draw) {
        const float x = Math::randomRange(0.0f, total);
        LevelMode mode = LevelMode::Collector;
        if (x < _weights.classic)
            mode = LevelMode::Submersion;
        else if (x - _weights.classic < _weights.diver)
            mode = LevelMode::Diver;
        else if (x - _weights.classic - _weights.diver < _weights.gold)
            mode = LevelMode::GoldRush;
        if (hasCurrent && mode == current) mode = LevelMode::Submersion;
        if (hasCurrent && hasOld && current == old && mode == current) continue;
        return mode;
    }
    REPORT_ERROR("The random settings leave no mode to draw after a second submersion level: submersion is played");
    return LevelMode::Submersion;
}

std::vector<Location*> Locations::Candidates(
    LevelMode& newMode, int stage, bool skipLastIn, bool skipRecent, bool report) {
    const std::string lastIn = PS::GetLocalStringOrDef(LastInName(newMode), "");
    std::vector<Location*> candidates;
    for (const auto& entry : _locationsMap) {
        const std::string& id = entry.first;
        if (skipRecent && std::find(_recentLocations.begin(), _recentLocations.end(), id) != _recentLocations.end())
            continue;
        if (skipLastIn && id == lastIn) continue;
        if (entry.second->GetMinStage() > stage) continue;
        candidates.push_back(entry.second.operator->());
    }
    std::vector<Location*> fresh;
    for (Location* location : candidates)
        if (location->GetMinStage() == stage) fresh.push_back(location);
    if (!fresh.empty()) {
        candidates = fresh;
        if (fresh.size() > 1 && report)
            REPORT_ERROR("Более одной НОВОЙ локации на уровне номер " + Int::ToString(stage));
    }
    if (newMode == LevelMode::Diver) {
        std::vector<Location*> practised;
        for (Location* location : candidates)
            if (location->GetPlayCount(LevelMode::Submersion) >= 2) practised.push_back(location);
        if (!practised.empty()) {
            candidates = practised;
        } else {
            int draw = 0;
            while (newMode == LevelMode::Diver && draw++ < kMaxDraws) newMode = DrawMode();
            if (newMode == LevelMode::Diver) {
                REPORT_ERROR("The random settings leave no mode but diver to draw: submersion is played");
                newMode = LevelMode::Submersion;
            }
        }
    }
    if (newMode == LevelMode::Collector && !candidates.empty()) {
        int fewest = candidates.front()->GetPlayCount(LevelMode::Collector);
        for (Location* location : candidates) fewest = std::min(fewest, location->GetPlayCount(LevelMode::Collector));
        std::vector<Location*> least;
        for (Location* location : candidates)
            if (location->GetPlayCount(LevelMode::Collector) == fewest) least.push_back(location);
        candidates = least;
    }
    return candidates;
}

Location* Locations::WeightedPick(const std::vector<Location*>& candidates, LevelMode mode) {
    Location* choice = nullptr;
    float sum = 0.0f;
    for (Location* location : candidates) {
        const float weight = 1.0f / static_cast<float>(location->GetPlayCount(mode) + 1);
        sum += weight;
        if (Math::randomRange(0.0f, sum) <= weight) choice = location;
    }
    return choice;
}

void Locations::ChooseNextLevel() {
    ASSERT(PS::IsLocalNameDefined("CurrentLocation"));
    ASSERT(PS::IsLocalNameDefined("CurrentMode"));
    ASSERT(PS::IsLocalNameDefined("CurrentStage"));
    const std::string loc = GetCurrentLocation();
    const std::string modeName = GetCurrentModeName();
    LevelMode mode = LevelMode::Submersion;
    const bool hasMode = CHECK_AS(levelmode::FromName(modeName, mode), "false");
    if (hasMode) PS::SetLocalString(LastInName(mode), loc);
    Location* played = FindLocation(loc);
    if (CHECK_AS(played != nullptr, "i != _locationsMap.end()") && hasMode)
        played->SetPlayCount(mode, played->GetPlayCount(mode) + 1);
    _recentLocations.push_back(loc);
    while (static_cast<int>(_recentLocations.size()) > std::max(0, _lastLocationsSize)) _recentLocations.pop_front();
    const int stage = PS::GetLocalIntOrDef("CurrentStage", 0) + 1;
    PS::SetLocalInt("CurrentStage", stage);
    const std::string exitType = PS::GetLocalStringOrDef("temp:Exit type", "none");
    if (exitType == "win" || exitType == "time") PS::SetLocalInt("CurrentN", PS::GetLocalIntOrDef("CurrentN", 0) + 1);

    if (stage < static_cast<int>(_stages.size())) {
        PS::SetLocalString("CurrentLocation", _stages[stage].first);
        PS::SetLocalString("CurrentMode", _stages[stage].second);
    } else {
        LevelMode newMode = DrawMode();
        // Each pass gives back what the one before held out, the stage gate aside.
        const bool passes[][2] = {{true, true}, {false, true}, {false, false}};
        Location* choice = nullptr;
        for (int pass = 0; pass < 3 && choice == nullptr; ++pass) {
            const std::vector<Location*> candidates =
                Candidates(newMode, stage, passes[pass][0], passes[pass][1], pass == 0);
            choice = WeightedPick(candidates, newMode);
            if (choice == nullptr && pass == 0)
                REPORT_ERROR(std::string("No location is left for a ") + levelmode::ToName(newMode) +
                             " level at stage " + Int::ToString(stage) + ": the choice widens");
        }
        PS::SetLocalString("CurrentLocation", choice != nullptr ? choice->GetId() : loc);
        PS::SetLocalString("CurrentMode", levelmode::ToName(newMode));
        PS::SetLocalString("OldMode", modeName);
    }
    SaveHistory();
}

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

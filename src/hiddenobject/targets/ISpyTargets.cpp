#include "hiddenobject/targets/ISpyTargets.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/messages/MessageServer.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/targets/ISpyTarget.h"

#include <algorithm>
#include <list>
#include <utility>

namespace {

// Each position from the second on is swapped with a uniformly chosen one at or before it.
void Shuffle(std::vector<std::string>& groups) {
    for (int i = 1; i < static_cast<int>(groups.size()); ++i) std::swap(groups[i], groups[Math::randomInt(i + 1)]);
}

}  // namespace

ISpyTargets::ISpyTargets() = default;
ISpyTargets::~ISpyTargets() = default;

void ISpyTargets::SetGroups(const ObjectSmartPointer<ISpyGroups>& groups) { _groups = groups; }

void ISpyTargets::PostToTargetsControl(const std::string& text) { SendMessage("post:ISpyTargetsControl", text); }

void ISpyTargets::Begin(int mode) {
    _mode = mode;
    _targets.clear();
}

std::string ISpyTargets::NameOf(const std::string& group, int count) const {
    return _groups != NULL ? _groups->GetName(group, count) : group;
}

void ISpyTargets::Add(const std::string& group, int restItems, const std::string& text) {
    _targets.push_back(ObjectSmartPointer<ISpyTarget>(new ISpyTarget(group, restItems, text)));
    PostToTargetsControl("Add target name " + text);
}

void ISpyTargets::SetModeCollect(ISpyItems& items) {
    Begin(levelmode::ToTargetsMode(LevelMode::Collector));
    const std::vector<std::string> groups = items.GetGroupNames();
    if (groups.size() != 1) REPORT_ERROR("groups.size() = " + Int::ToString(static_cast<int>(groups.size())));
    PostToTargetsControl("Set mode to collect");
    for (size_t i = 0; i < groups.size(); ++i) {
        const int n = items.MarkGroupWanted(groups[i], static_cast<int>(i));
        if (n != 10) REPORT_ERROR("restItems = " + Int::ToString(n));
        Add(groups[i], n, NameOf(groups[i], n));
    }
}

std::vector<std::string> ISpyTargets::SelectByVisibility(
    const std::map<std::string, float>& candidates, ISpyItems& items, int needed) {
    std::map<std::string, float> remaining = candidates;
    std::list<std::string> recent;
    if (Locations* locations = Locations::GetInstance()) recent = locations->GetLastObjects();
    std::list<std::string> heldOut;  // recent groups that were candidates, oldest first
    for (const std::string& group : recent)
        if (remaining.erase(group) != 0) heldOut.push_back(group);
    // A small level whose groups the player found lately would have too few left.
    if (static_cast<int>(remaining.size()) < needed && !heldOut.empty()) {
        REPORT_ERROR("Only " + Int::ToString(static_cast<int>(remaining.size())) + " groups of " +
                     Int::ToString(needed) + " are not among the location's recent groups: the oldest come back");
        while (static_cast<int>(remaining.size()) < needed && !heldOut.empty()) {
            remaining[heldOut.front()] = candidates.at(heldOut.front());
            heldOut.pop_front();
        }
    }
    const float vmin = CallLuaFunction<float>("GetVisibilityMin");
    const float vmax = CallLuaFunction<float>("GetVisibilityMax");
    std::vector<ISpyItems::GroupVisibility> arr;
    for (const ISpyItems::GroupVisibility& entry : items.GetSortedGroupVisibilities())
        if (remaining.count(entry.first) != 0) arr.push_back(entry);
    std::vector<std::string> chosen;
    int below = -1;
    int above = static_cast<int>(arr.size());
    for (int i = 0; i < static_cast<int>(arr.size()); ++i) {
        const float v = arr[i].second;
        if (vmin <= v && v <= vmax) chosen.push_back(arr[i].first);
        if (v < vmin) below = i;
        if (v > vmax && above == static_cast<int>(arr.size())) above = i;
    }
    const int size = static_cast<int>(arr.size());
    while (static_cast<int>(chosen.size()) < kSelectedGroups) {
        const bool hasBelow = below >= 0;
        const bool hasAbove = above < size;
        if (!hasBelow && !hasAbove) break;
        if (hasBelow && (!hasAbove || vmin - arr[below].second < arr[above].second - vmax)) {
            chosen.push_back(arr[below--].first);
        } else {
            chosen.push_back(arr[above++].first);
        }
    }
    return chosen;
}

void ISpyTargets::SetModeSubmersion(ISpyItems& items) {
    std::map<std::string, float> candidates = items.GetGroupVisibilities();
    const int stage = PlayerProgress::CurrentStage().GetOrStore(0);
    std::string hintGroup;
    if (stage == 0) {
        hintGroup = items.GetHintObjectGroup();
        auto i = candidates.find(hintGroup);
        if (CHECK_AS(i != candidates.end(), "i != groups.end()"))
            candidates.erase(i);
        else
            hintGroup.clear();
    }
    const int needed = kSubmersionTargets - (hintGroup.empty() ? 0 : 1);
    std::vector<std::string> chosen = SelectByVisibility(candidates, items, needed);
    Shuffle(chosen);
    if (!hintGroup.empty()) chosen.insert(chosen.begin(), hintGroup);
    // Too few groups: the level is played with as many targets as it has.
    CHECK_AS(static_cast<int>(chosen.size()) >= kSubmersionTargets, "groupsArray.size() >= 12");
    Begin(levelmode::ToTargetsMode(LevelMode::Submersion));
    PostToTargetsControl("Set mode to submersion");
    const int count = std::min(kSubmersionTargets, static_cast<int>(chosen.size()));
    for (int i = 0; i < count; ++i) {
        const int n = items.MarkGroupWanted(chosen[i], i);
        CHECK_AS(n > 0, "restItems > 0");
        Add(chosen[i], n, NameOf(chosen[i], n));
    }
    PostToTargetsControl("Sort targets");
}

bool ISpyTargets::SetModeDiver(ISpyItems& items) {
    if (_diverCounter >= kDiverCycles) return false;
    ++_diverCounter;
    _mode = levelmode::ToTargetsMode(LevelMode::Diver);
    std::vector<std::string> chosen = SelectByVisibility(items.GetSingularGroupVisibilities(), items, kDiverTargets);
    Shuffle(chosen);
    CHECK_AS(static_cast<int>(chosen.size()) >= kDiverTargets, "groupsArray.size() >= 3");
    PostToTargetsControl("Set mode to diver");
    Begin(_mode);
    items.ClearWanted();
    const int count = std::min(kDiverTargets, static_cast<int>(chosen.size()));
    for (int i = 0; i < count; ++i) {
        const int n = items.MarkGroupWanted(chosen[i], i);
        CHECK_AS(n == 1, "restItems == 1");
        Add(chosen[i], 1, NameOf(chosen[i], 1));
    }
    return true;
}

void ISpyTargets::SetModeGoldRush(ISpyItems& items) {
    Begin(levelmode::ToTargetsMode(LevelMode::GoldRush));
    const std::vector<std::string> groups = items.GetGroupNames();
    PostToTargetsControl("Set mode to goldrush");
    int total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int n = items.MarkGroupWanted(groups[i], static_cast<int>(i));
        CHECK_AS(n == 1, "restItems == 1");
        total += n;
    }
    Add("GOLD!!!", total,
        resourceManager.GetString("MoneyPrefix") + Int::ToString(20 * total) +
            resourceManager.GetString("MoneySuffix") + " rest");
    PostToTargetsControl("set overall money to " + Int::ToString(total));
}

void ISpyTargets::ZeroDiverCounter() {
    _diverCounter = 0;
    PostToTargetsControl("Zero diver counter");
}

bool ISpyTargets::HasTargetLeft() const {
    for (const ObjectSmartPointer<ISpyTarget>& target : _targets)
        if (target->restItems > 0) return true;
    return false;
}

void ISpyTargets::OnGroupFound(const std::string& group) {
    const bool isGoldRush = _mode == levelmode::ToTargetsMode(LevelMode::GoldRush);
    for (size_t i = 0; i < _targets.size(); ++i) {
        ISpyTarget& target = *_targets[i].operator->();
        const std::string index = Int::ToString(static_cast<int>(i));
        if (target.group == group) {
            if (!CHECK_AS(target.restItems > 0, "target->restItems > 0")) continue;
            --target.restItems;
            target.text = target.restItems > 0 ? NameOf(group, target.restItems) : std::string();
            if (_mode >= 1 && _mode <= 3)
                PostToTargetsControl("Change target#" + index + " name to " + target.text);
            else
                CHECK_AS(false, "false");
        } else if (isGoldRush) {
            if (!CHECK_AS(target.restItems > 0, "target->restItems > 0")) continue;
            --target.restItems;
            target.text = target.restItems > 0
                              ? resourceManager.GetString("MoneyPrefix") + Int::ToString(target.restItems * 20) +
                                    resourceManager.GetString("MoneySuffix") + " rest"
                              : std::string();
            PostToTargetsControl("set rest money to " + Int::ToString(target.restItems));
        }
    }
}

void ISpyTargets::ShowDiverCycle() {
    PostToTargetsControl("Set diver cycle to " + Int::ToString(_diverCounter));
    PostToTargetsControl("show targets");
}

void ISpyTargets::SetDiverDone() { PostToTargetsControl("Set diver done"); }

void ISpyTargets::FlashTarget(const std::string& group) {
    for (size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]->group == group) PostToTargetsControl("Flash target#" + Int::ToString(static_cast<int>(i)));
}

void ISpyTargets::StopAllFlashes() { PostToTargetsControl("Stop all flashes"); }

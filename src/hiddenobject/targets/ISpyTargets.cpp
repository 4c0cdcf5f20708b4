/*
 * Builds the level's list of targets for each mode and mirrors every change to the target panel
 * through TargetPanelCalls. Each SetMode function resets the list with Begin, tells the panel the
 * mode, marks the chosen groups wanted in ISpyItems using each target's list index, and adds the
 * targets with their display text. During play, OnGroupFound counts targets down and sends the
 * panel the new text or, in gold rush, the remaining piece count. Submersion and diver pick groups
 * with SelectByVisibility, which steers away from the location's recently used groups.
 */
#include "hiddenobject/targets/ISpyTargets.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/PermanentStorage.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/model/ISpyGroups.h"
#include "hiddenobject/model/ISpyItems.h"
#include "hiddenobject/targets/ISpyTarget.h"
#include "hiddenobject/targets/TargetPanel.h"
#include "hiddenobject/targets/TargetPanelCalls.h"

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
// Panel calls made through TellPanel are keyed by this object, and any still waiting are dropped
// with it.
ISpyTargets::~ISpyTargets() { TargetPanelCalls::DropWaiting(this); }

void ISpyTargets::SetGroups(const ObjectSmartPointer<ISpyGroups>& groups) { _groups = groups; }

void ISpyTargets::TellPanel(const TargetPanelCalls::Call& call) { TargetPanelCalls::Make(this, call); }

void ISpyTargets::Begin(int mode) {
    _mode = mode;
    _targets.clear();
}

std::string ISpyTargets::NameOf(const std::string& group, int count) const {
    // Without a groups table, the raw group name is shown.
    return _groups != NULL ? _groups->GetName(group, count) : group;
}

void ISpyTargets::Add(const std::string& group, int restItems, const std::string& text) {
    _targets.push_back(ObjectSmartPointer<ISpyTarget>(new ISpyTarget(group, restItems, text)));
    TellPanel([text](TargetPanel& panel) { panel.AddTarget(text); });
}

void ISpyTargets::SetModeCollect(ISpyItems& items) {
    // Exactly one group of ten items is expected. Any other count is reported but still set up.
    Begin(levelmode::ToTargetsMode(LevelMode::Collector));
    const std::vector<std::string> groups = items.GetGroupNames();
    if (groups.size() != 1) REPORT_ERROR("groups.size() = " + Int::ToString(static_cast<int>(groups.size())));
    TellPanel([](TargetPanel& panel) { panel.SetMode(LevelMode::Collector); });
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
    // Recent groups are removed first. Those that were candidates are kept in recent-list order,
    // so that they can be restored from the front if too few remain.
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
    // After the loop, below is the last index under the window and above is the first index over
    // it, or the array size if there is none.
    int below = -1;
    int above = static_cast<int>(arr.size());
    for (int i = 0; i < static_cast<int>(arr.size()); ++i) {
        const float v = arr[i].second;
        if (vmin <= v && v <= vmax) chosen.push_back(arr[i].first);
        if (v < vmin) below = i;
        if (v > vmax && above == static_cast<int>(arr.size())) above = i;
    }
    const int size = static_cast<int>(arr.size());
    // Extends the window outward one group at a time, taking the side whose visibility is nearer
    // the window. For vmin 0.3 and vmax 0.6, a group at 0.25 (gap 0.05) beats one at 0.7 (gap
    // 0.1). Ties go to the group above. This stops at 20 groups or when both sides are used up.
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
    // At stage 0 the hint object's group is held out of selection and shuffling, so that it
    // becomes target 0. With it present, 11 groups are needed instead of 12.
    if (stage == 0) {
        hintGroup = items.GetHintObjectGroup();
        auto i = candidates.find(hintGroup);
        if (CHECK_AS(i != candidates.end(), "i != groups.end()"))
            candidates.erase(i);
        else
            hintGroup.clear();
    }
    // With a hint group, 12 - 1 = 11 more groups are needed.
    const int needed = kSubmersionTargets - (hintGroup.empty() ? 0 : 1);
    std::vector<std::string> chosen = SelectByVisibility(candidates, items, needed);
    Shuffle(chosen);
    if (!hintGroup.empty()) chosen.insert(chosen.begin(), hintGroup);
    // Too few groups: the level is played with as many targets as it has.
    CHECK_AS(static_cast<int>(chosen.size()) >= kSubmersionTargets, "groupsArray.size() >= 12");
    Begin(levelmode::ToTargetsMode(LevelMode::Submersion));
    TellPanel([](TargetPanel& panel) { panel.SetMode(LevelMode::Submersion); });
    // Caps the count at 12. A short list is reported by the check above and set up with fewer
    // targets.
    const int count = std::min(kSubmersionTargets, static_cast<int>(chosen.size()));
    for (int i = 0; i < count; ++i) {
        const int n = items.MarkGroupWanted(chosen[i], i);
        CHECK_AS(n > 0, "restItems > 0");
        Add(chosen[i], n, NameOf(chosen[i], n));
    }
    TellPanel([](TargetPanel& panel) { panel.SortTargets(); });
}

bool ISpyTargets::SetModeDiver(ISpyItems& items) {
    // The counter rises before the set-up, so the first round is cycle 1, and an eleventh call
    // returns false and changes nothing.
    if (_diverCounter >= kDiverCycles) return false;
    ++_diverCounter;
    _mode = levelmode::ToTargetsMode(LevelMode::Diver);
    std::vector<std::string> chosen = SelectByVisibility(items.GetSingularGroupVisibilities(), items, kDiverTargets);
    Shuffle(chosen);
    CHECK_AS(static_cast<int>(chosen.size()) >= kDiverTargets, "groupsArray.size() >= 3");
    TellPanel([](TargetPanel& panel) { panel.SetMode(LevelMode::Diver); });
    Begin(_mode);
    // The wanted marks are cleared before the three new groups are marked.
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
    TellPanel([](TargetPanel& panel) { panel.SetMode(LevelMode::GoldRush); });
    int total = 0;
    for (size_t i = 0; i < groups.size(); ++i) {
        const int n = items.MarkGroupWanted(groups[i], static_cast<int>(i));
        CHECK_AS(n == 1, "restItems == 1");
        total += n;
    }
    // A single target stands for every piece, with 20 money per piece: 7 pieces show the money
    // prefix, 140, the money suffix and " rest".
    Add("GOLD!!!", total,
        resourceManager.GetString("MoneyPrefix") + Int::ToString(20 * total) +
            resourceManager.GetString("MoneySuffix") + " rest");
    TellPanel([total](TargetPanel& panel) { panel.SetOverallMoney(total); });
}

void ISpyTargets::ZeroDiverCounter() {
    _diverCounter = 0;
    TellPanel([](TargetPanel& panel) { panel.ZeroDiverCounter(); });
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
        const int index = static_cast<int>(i);
        if (target.group == group) {
            // A group already counted down to zero is skipped after the check reports it.
            if (!CHECK_AS(target.restItems > 0, "target->restItems > 0")) continue;
            --target.restItems;
            // At zero the text becomes empty, and the panel then strikes the name through.
            target.text = target.restItems > 0 ? NameOf(group, target.restItems) : std::string();
            // The panel hears the change only for mode numbers 1 to 3. Otherwise the check fails.
            if (_mode >= 1 && _mode <= 3)
                TellPanel([index, text = target.text](TargetPanel& panel) { panel.ChangeTarget(index, text); });
            else
                CHECK_AS(false, "false");
        } else if (isGoldRush) {
            if (!CHECK_AS(target.restItems > 0, "target->restItems > 0")) continue;
            --target.restItems;
            target.text = target.restItems > 0
                              ? resourceManager.GetString("MoneyPrefix") + Int::ToString(target.restItems * 20) +
                                    resourceManager.GetString("MoneySuffix") + " rest"
                              : std::string();
            TellPanel([rest = target.restItems](TargetPanel& panel) { panel.SetRestMoney(rest); });
        }
    }
}

void ISpyTargets::ShowTargets() {
    TellPanel([](TargetPanel& panel) { panel.ShowTargets(); });
}

void ISpyTargets::ShowDiverCycle() {
    // The cycle number is captured when the call is made, not when the panel runs it.
    TellPanel([cycle = _diverCounter](TargetPanel& panel) {
        panel.SetDiverCycle(cycle);
        panel.ShowTargets();
    });
}

void ISpyTargets::SetDiverDone() {
    TellPanel([](TargetPanel& panel) { panel.SetDiverDone(); });
}

void ISpyTargets::FlashTarget(const std::string& group) {
    for (size_t i = 0; i < _targets.size(); ++i)
        if (_targets[i]->group == group)
            TellPanel([index = static_cast<int>(i)](TargetPanel& panel) { panel.FlashTarget(index); });
}

void ISpyTargets::StopAllFlashes() {
    TellPanel([](TargetPanel& panel) { panel.StopAllFlashes(); });
}

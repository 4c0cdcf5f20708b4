/*
 * Builds and runs one level's set of hidden-object items: the constructor reads each item, keeps
 * the valid ones in a list in drawing order, indexes the hint items by their number and picks a
 * random first hint, and, in some modes, sorts the groups by visibility. During play, `Click` goes
 * through `FindClicked` and then `Find`, which hands the item to its own found animation and to
 * the find listener. `Update` advances the items, the train effects and the shared gold-shine
 * phase. `Draw` and `DrawFound` then render the standing items and the found ones.
 */
#include "hiddenobject/model/ISpyItems.h"

#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/xml/ElementReader.h"
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItemCommon.h"

#include "animation/effects/ParticleEffectWrapper.h"
#include "core/messages/MessageServer.h"

#include <algorithm>
#include <set>

ISpyItems::ISpyItems(
    const ElementReader& objects, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile)
    : _itemCommon(common) {
    for (const ElementReader& element : objects.GetChildren()) {
        Item item(new ISpyItem(element, common, levelFile));
        if (!item->IsValid()) continue;
        // push_front reverses the file order, so the list runs back to front and drawing it in
        // order puts the front-most item on top.
        _listItems.push_front(item);
        // Hint items are keyed by their id read as an integer; a second hint with the same number
        // is reported and not indexed.
        if (item->IsHint())
            CHECK_AS(_mapHorses.insert(std::make_pair(Int::Parse(item->GetId()), item)).second,
                "_mapHorses.insert(std::make_pair(Int::Parse(item->GetId()), item)).second");
    }
    // A uniform choice in one pass: the k-th entry replaces the choice with chance 1/k.
    _currentHorse = _mapHorses.end();
    // With no hint items `_currentHorse` stays at end(), which `GetCurrentHorseNumber` turns into
    // 0 and `ShowHints` never dereferences.
    int k = 0;
    for (auto i = _mapHorses.begin(); i != _mapHorses.end(); ++i) {
        ++k;
        if (Math::randomRange(0.0f, 1.0f) <= 1.0f / static_cast<float>(k)) _currentHorse = i;
    }
    if (CurrentModeChoosesByVisibility()) {
        const std::map<std::string, float> visibilities = GetGroupVisibilities();
        _groupVisibilities.assign(visibilities.begin(), visibilities.end());
        // The map hands over pairs sorted by name, and the stable sort keeps that name order among
        // groups with equal visibility.
        std::stable_sort(_groupVisibilities.begin(), _groupVisibilities.end(),
            [](const GroupVisibility& a, const GroupVisibility& b) { return a.second < b.second; });
    }
}

ISpyItems::~ISpyItems() = default;

std::map<std::string, float> ISpyItems::GetGroupVisibilities() const {
    std::map<std::string, float> visibilities;
    for (const Item& item : _listItems) {
        if (!item->IsEnabled() || item->IsHint()) continue;
        const float visibility = item->GetVisibility();
        // Each group keeps its lowest visibility: for items at 0.4 and 0.7 in group "a", the entry
        // is 0.4.
        auto i = visibilities.find(item->GetGroup());
        if (i == visibilities.end())
            visibilities[item->GetGroup()] = visibility;
        else
            i->second = std::min(i->second, visibility);
    }
    return visibilities;
}

std::map<std::string, float> ISpyItems::GetSingularGroupVisibilities() const {
    // A first pass counts the enabled, unfound items of each group; the second keeps only the
    // groups counted once.
    std::map<std::string, int> counts;
    for (const Item& item : _listItems)
        if (item->IsEnabled() && !item->found) ++counts[item->GetGroup()];
    std::map<std::string, float> singular;
    for (const Item& item : _listItems)
        if (item->IsEnabled() && !item->found && counts[item->GetGroup()] == 1)
            singular[item->GetGroup()] = item->GetVisibility();
    return singular;
}

std::vector<std::string> ISpyItems::GetGroupNames() const {
    std::set<std::string> groups;
    for (const Item& item : _listItems)
        if (item->IsEnabled()) groups.insert(item->GetGroup());
    return std::vector<std::string>(groups.begin(), groups.end());
}

int ISpyItems::MarkGroupWanted(const std::string& group, int targetIndex) {
    int marked = 0;
    for (const Item& item : _listItems) {
        if (!item->IsEnabled() || item->GetGroup() != group) continue;
        item->SetWanted(targetIndex);
        ++marked;
    }
    return marked;
}

void ISpyItems::ClearWanted() {
    for (const Item& item : _listItems)
        if (!item->IsHint()) item->wanted = false;
}

std::string ISpyItems::GetHintObjectGroup() const {
    const std::string hintId = GameplayConst::GetString("HintObjectId");
    for (const Item& item : _listItems)
        if (item->GetId() == hintId) return item->GetGroup();
    CHECK_AS(false, "false");
    return std::string();
}

void ISpyItems::ShowHints(int count) {
    // The count is capped at the number of hint items, so one call never releases the same hint
    // twice; for hints {1, 2, 3} with 2 current and a count of 2, it releases 2 and 3 and leaves 1
    // current.
    const int n = std::min(count, static_cast<int>(_mapHorses.size()));
    for (int i = 0; i < n; ++i) {
        _currentHorse->second->ShowHint();
        _shownHints.push_back(_currentHorse->second);
        if (++_currentHorse == _mapHorses.end()) _currentHorse = _mapHorses.begin();
    }
}

int ISpyItems::GetCurrentHorseNumber() const { return _currentHorse != _mapHorses.end() ? _currentHorse->first : 0; }

ISpyItems::Item ISpyItems::FindClicked(const Point& point) const {
    // The level file lists the front-most item first: the stored list is walked backwards.
    // Items far from the point are passed over before their pixels are read.
    for (auto i = _listItems.rbegin(); i != _listItems.rend(); ++i)
        if ((*i)->wanted && (*i)->MayHitNear(point, 0.0f) && (*i)->IsHitAt(point)) return *i;
    // The second pass runs only when no exact hit was found. It scans the square of side 2r+1
    // around the point; the slack of r·1.4143 covers that square's corners. For r = 3 that is 49
    // pixel tests within about 4.24 pixels.
    for (auto i = _listItems.rbegin(); i != _listItems.rend(); ++i) {
        const ISpyItem& item = *i->operator->();
        if (!item.wanted) continue;
        const int r = item.clickRadius;
        if (!item.MayHitNear(point, static_cast<float>(r) * 1.4143f)) continue;
        for (int dx = -r; dx <= r; ++dx)
            for (int dy = -r; dy <= r; ++dy)
                if (item.IsHitAt(Point(point.x + dx, point.y + dy))) return *i;
    }
    return Item();
}

bool ISpyItems::Click(const Point& point) {
    const Item item = FindClicked(point);
    if (item == nullptr) return false;
    Find(item);
    return true;
}

void ISpyItems::Find(const Item& item) {
    // Clearing wanted first keeps a second click, or `FindClicked`, from returning the same item
    // again.
    item->wanted = false;
    if (item->IsHint()) {
        item->OnHintFound(_findListener);
        return;
    }
    const FPoint center = item->GetCenter();
    // The train effect lives in `_effects`, so it is updated in `Update` and drawn with the found
    // items in `DrawFound`.
    item->OnFound(_effects.AddEffect("ISpyTrain", center.GetX(), center.GetY()), _findListener);
}

void ISpyItems::Update(float dt) {
    _clock += dt;
    _effects.Update(dt);
    float phase = 0.0f;
    if (_isShining) {
        // The phase runs from 0 to 2 over four seconds, and each wanted item's shineValue rises
        // and falls along it: after 3 s the phase is 1.5 and the value is 0.5.
        phase = (_clock - _shineStart) * 0.5f;
        if (phase > 2.0f) _isShining = false;
    }
    for (const Item& item : _listItems) {
        item->Update(dt);
        if (_isShining && item->wanted && !item->IsHint()) {
            item->isShining = true;
            item->shineValue = phase <= 1.0f ? phase : 2.0f - phase;
        }
    }
}

void ISpyItems::Draw() {
    // Back to front, so items nearer the front are drawn over those behind.
    for (const Item& item : _listItems) item->DrawStanding();
}

void ISpyItems::DrawFound() {
    _effects.Draw();
    for (const Item& item : _listItems) item->DrawFound();
}

bool ISpyItems::IsAnySurfacing() const {
    CHECK_AS(_listItems.size() > 0, "_listItems.size() > 0");
    for (const Item& item : _listItems)
        if (item->found && item->_doShow) return true;
    return false;
}

int ISpyItems::CountWantedHints() const {
    int count = 0;
    for (const Item& item : _listItems)
        if (item->IsHint() && item->wanted && !item->found) ++count;
    return count;
}

ISpyItems::Item ISpyItems::GetRandomWantedItem() const {
    Item choice;
    int seen = 0;
    for (const Item& item : _listItems) {
        if (!item->IsEnabled() || !item->wanted || item->IsHint() || item->_isHintLocked) continue;
        ++seen;
        // The n-th candidate replaces the choice with chance 1/n, which makes every candidate
        // equally likely; with three candidates, each ends up chosen with chance 1/3.
        if (Math::randomRange(0.0f, 1.0f) <= 1.0f / static_cast<float>(seen)) choice = item;
    }
    if (seen > 0) CHECK_AS(choice != nullptr, "randomItem != NULL");
    return choice;
}

ISpyItems::Item ISpyItems::FindById(const std::string& id) const {
    for (const Item& item : _listItems)
        if (item->GetId() == id) return item;
    CHECK_AS(false, "false");
    return Item();
}

void ISpyItems::StartGoldShine() {
    // Measured on the list's own clock, which `Update` advances.
    _shineStart = _clock;
    _isShining = true;
}

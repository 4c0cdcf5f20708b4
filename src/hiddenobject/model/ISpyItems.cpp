#include "hiddenobject/model/ISpyItems.h"

#include "core/convert/Int.h"
#include "core/math/Math.h"
#include "core/report/ReportError.h"
#include "core/storage/GameplayConst.h"
#include "core/xml/ElementReader.h"
#include "hiddenobject/model/ISpyItem.h"
#include "hiddenobject/model/ISpyItemCommon.h"
#include "hiddenobject/model/LevelMode.h"

#include <algorithm>
#include <set>

ISpyItems::ISpyItems(
    const ElementReader& objects, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile)
    : _itemCommon(common) {
    for (const ElementReader& element : objects.GetChildren()) {
        Item item(new ISpyItem(element, common, levelFile));
        if (!item->IsValid()) continue;
        _listItems.push_front(item);
        if (item->IsHint())
            CHECK_AS(_mapHorses.insert(std::make_pair(Int::Parse(item->GetId()), item)).second,
                "_mapHorses.insert(std::make_pair(Int::Parse(item->GetId()), item)).second");
    }
    // A uniform choice in one pass: the k-th entry replaces the choice with chance 1/k.
    _currentHorse = _mapHorses.end();
    int k = 0;
    for (auto i = _mapHorses.begin(); i != _mapHorses.end(); ++i) {
        ++k;
        if (Math::randomRange(0.0f, 1.0f) <= 1.0f / static_cast<float>(k)) _currentHorse = i;
    }
    if (IsSubmersion() || IsDiver()) {
        const std::map<std::string, float> visibilities = GetGroupVisibilities();
        _groupVisibilities.assign(visibilities.begin(), visibilities.end());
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
        auto i = visibilities.find(item->GetGroup());
        if (i == visibilities.end())
            visibilities[item->GetGroup()] = visibility;
        else
            i->second = std::min(i->second, visibility);
    }
    return visibilities;
}

std::map<std::string, float> ISpyItems::GetSingularGroupVisibilities() const {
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
    const int n = std::min(count, static_cast<int>(_mapHorses.size()));
    for (int i = 0; i < n; ++i) {
        _currentHorse->second->ShowHint();
        _shownHints.push_back(_currentHorse->second);
        if (++_currentHorse == _mapHorses.end()) _currentHorse = _mapHorses.begin();
    }
}

int ISpyItems::GetCurrentHorseNumber() const { return _currentHorse != _mapHorses.end() ? _currentHorse->first : 0; }

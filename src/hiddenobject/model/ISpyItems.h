#pragma once
#include "animation/effects/ParticleEffectWrapperList.h"
#include "core/object/Interface.h"
#include "core/math/Point.h"
#include "core/object/ObjectSmartPointer.h"
#include "hiddenobject/model/ISpyItemCommon.h"

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ElementReader;
class FindListener;
class ISpyItem;

// Every item of one level, in drawing order (back to front: the level file lists them front to
// back), with the level's hint items by their number and the groups' visibilities the targets
// are chosen by.
class ISpyItems : public Interface {
public:
    using Item = ObjectSmartPointer<ISpyItem>;
    using GroupVisibility = std::pair<std::string, float>;

    // From the level file's "objects". Items the level cannot use are reported and left out.
    ISpyItems(
        const ElementReader& objects, const ObjectSmartPointer<ISpyItemCommon>& common, const std::string& levelFile);
    ~ISpyItems() override;

    // For each group of enabled items that are no hint, the lowest visibility among them.
    std::map<std::string, float> GetGroupVisibilities() const;
    // The same pairs, lowest visibility first (filled in submersion and diver levels only).
    std::vector<GroupVisibility> GetSortedGroupVisibilities() const { return _groupVisibilities; }
    // The groups with exactly one enabled item not found yet, with that item's visibility.
    std::map<std::string, float> GetSingularGroupVisibilities() const;
    // The distinct groups of the enabled items, in ascending order.
    std::vector<std::string> GetGroupNames() const;
    // Every enabled item of the group becomes wanted for the target; how many did.
    int MarkGroupWanted(const std::string& group, int targetIndex);
    // No item but the released hint items stays wanted.
    void ClearWanted();
    // The group of the item whose id is the constant "HintObjectId" (empty, reported, when none).
    std::string GetHintObjectGroup() const;
    // Releases up to count hint items, consecutive by number from the current one, wrapping.
    void ShowHints(int count);
    const std::list<Item>& GetShownHints() const { return _shownHints; }
    const std::list<Item>& GetItems() const { return _listItems; }
    // --- in play ---
    // Who hears the finds (the play field); null: nobody. It outlives the items or is reset.
    void SetFindListener(FindListener* listener) { _findListener = listener; }
    // The first wanted item in level-file order whose pixels are under the point is found;
    // only when none is, the first whose pixels lie within its click radius. False: a miss.
    bool Click(const Point& point);
    // The item a click would find, or null (nothing changes).
    Item FindClicked(const Point& point) const;
    // Finds the item as a click on it would (a hint item by its own find).
    void Find(const Item& item);
    void Update(float dt);
    // The items standing, back to front.
    void Draw();
    // The rising and collected items with their train effects.
    void DrawFound();
    bool IsAnySurfacing() const;
    int CountWantedHints() const;
    // A uniform choice among the enabled, wanted, unlocked items that are no hint; null when
    // there is none.
    Item GetRandomWantedItem() const;
    // The first item of the id; null (reported) when there is none.
    Item FindById(const std::string& id) const;
    // The gold shine of a gold-rush time-out sweeps over the wanted items for four seconds.
    void StartGoldShine();
    bool IsGoldShining() const { return _isShining; }

    // The number of the hint item released next; 0 when the level has none.
    int GetCurrentHorseNumber() const;

private:
    std::list<Item> _listItems;
    std::vector<GroupVisibility> _groupVisibilities;
    std::map<int, Item> _mapHorses;
    std::list<Item> _shownHints;
    ObjectSmartPointer<ISpyItemCommon> _itemCommon;
    ParticleEffectWrapperList _effects;
    std::map<int, Item>::iterator _currentHorse;
    float _clock = 0.0f;
    bool _isShining = false;
    float _shineStart = 0.0f;
    FindListener* _findListener = nullptr;
};

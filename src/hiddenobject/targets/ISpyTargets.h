#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "hiddenobject/targets/TargetPanelCalls.h"

#include <map>
#include <string>
#include <vector>

class ISpyGroups;
class ISpyItems;
struct ISpyTarget;

// The list of things to find on a level, set up for its mode: one group of ten items
// (collector), twelve groups chosen by visibility (submersion), three single items per cycle and
// at most ten cycles (diver), every gold piece (gold rush). Each set-up tells the target panel
// (`TargetPanel`, through `TargetPanelCalls`) what to show. A target's index in the list is the target index of
// its items.
//
// A level too small for its mode is reported and played with what it has: the groups the player
// found lately come back first (oldest first), then fewer targets are set up.
class ISpyTargets {
public:
    static constexpr int kSubmersionTargets = 12;
    static constexpr int kDiverTargets = 3;
    static constexpr int kDiverCycles = 10;
    // The window's neighbours are taken until this many groups are chosen.
    static constexpr int kSelectedGroups = 20;

    ISpyTargets();
    ~ISpyTargets();
    ISpyTargets(const ISpyTargets&) = delete;
    ISpyTargets& operator=(const ISpyTargets&) = delete;

    void SetGroups(const ObjectSmartPointer<ISpyGroups>& groups);

    void SetModeCollect(ISpyItems& items);
    void SetModeSubmersion(ISpyItems& items);
    void SetModeGoldRush(ISpyItems& items);
    // False, changing nothing, once ten cycles were set up.
    bool SetModeDiver(ISpyItems& items);
    // The candidate groups whose visibility lies in the scripts' window (GetVisibilityMin,
    // GetVisibilityMax), then their nearest neighbours until 20 are chosen, lowest visibility
    // first; the location's recent groups are left out while enough others remain.
    std::vector<std::string> SelectByVisibility(
        const std::map<std::string, float>& candidates, ISpyItems& items, int needed = 0);

    // --- in play ---
    bool HasTargetLeft() const;
    // One item of the group was found: its target counts down and the panel hears the new text
    // (in gold rush the single target counts every piece and the panel hears the rest).
    void OnGroupFound(const std::string& group);
    // The panel shows the targets set up (ShowDiverCycle: of the diver's current round).
    void ShowTargets();
    void ShowDiverCycle();
    void SetDiverDone();
    // Every target of the group flashes on the panel.
    void FlashTarget(const std::string& group);
    void StopAllFlashes();

    void ZeroDiverCounter();

    // 0 none, then the mode's target-list number (LevelMode).
    int GetMode() const { return _mode; }
    const std::vector<ObjectSmartPointer<ISpyTarget>>& GetTargets() const { return _targets; }

private:
    // The target panel (`TargetPanel`) shows what the list sets up and counts down.
    void TellPanel(const TargetPanelCalls::Call& call);
    // Starts a set-up: the mode, an empty list.
    void Begin(int mode);
    void Add(const std::string& group, int restItems, const std::string& text);
    std::string NameOf(const std::string& group, int count) const;

    int _mode = 0;
    std::vector<ObjectSmartPointer<ISpyTarget>> _targets;
    ObjectSmartPointer<ISpyGroups> _groups;
    int _diverCounter = 0;
};

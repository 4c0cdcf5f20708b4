#pragma once
#include "hiddenobject/levels/LevelMode.h"
#include "hiddenobject/modes/ModeLook.h"

#include <string>

class ISpyItems;
class ISpyTargets;
class Location;

// What sets one kind of hidden-object level apart, asked of the mode instead of testing which
// mode it is: one class per mode (SubmersionMode, DiverMode, CollectorMode, GoldRushMode), one
// shared instance each. `LevelMode` stays the form the files and the store keep; the parts below
// the mode rules (the items, the level timer, the locations, the target list) read that table,
// which also answers the two questions they ask (visibility, a clock that always counts). The
// locations ask the rules for a mode's level file through the hook they declare
// (`Locations::SetLevelFileOfMode`, installed with `LevelFileOf`); the level timer is given its
// time by the play field.
class ModeRules {
public:
    // The bonus a finished level adds after its money and its hint bonus.
    enum class ThirdBonus { Time, Speed, Accuracy, Mega };

    // What one find adds to the level's money.
    struct FindPayment {
        int levelMoney = 0;       // the level's money after the find
        int price = 0;            // what the find was worth, when it shows
        bool showsPrice = false;  // a rising money text and the speed bonus follow the find
    };

    virtual ~ModeRules() = default;

    static const ModeRules& Of(LevelMode mode);
    // The rules of the active player's "CurrentMode"; null when it names no mode (not reported:
    // the callers report in their terms).
    static const ModeRules* OfCurrentMode();
    // The level file the mode plays at the location: the locations' hook.
    static const std::string& LevelFileOf(const Location& location, LevelMode mode);

    virtual LevelMode GetMode() const = 0;
    virtual ModeLook GetLook() const = 0;
    // The sample that opens a level.
    virtual const char* GetStartSample() const = 0;
    // The character's words the first time the mode's clock runs.
    virtual const char* GetIntroMessage() const = 0;
    // Which of the location's level files the mode plays.
    virtual const std::string& GetLevelFile(const Location& location) const = 0;
    // The welcome panel's text for the mode's level at the location.
    virtual std::string GetDescription(const std::string& location) const = 0;
    // The seconds the clock allows for the level, from the mode's constant; for a mode played in
    // rounds, for the round that starts after `found` finds (the first round: 0).
    virtual float GetLevelTime(int found) const = 0;
    // Chooses the level's targets among its items and tells the target panel (the diver: the
    // first cycle, its counter from zero).
    virtual void ChooseTargets(ISpyTargets& targets, ISpyItems& items) const = 0;
    // "show targets": the target panel shows the targets (the diver: the current cycle's).
    virtual void ShowTargets(ISpyTargets& targets) const;
    // The price rule: a find is worth the script's "GetNextPrice" of the groups found so far, a
    // whole number added to the level's money and shown.
    virtual FindPayment PayFind(int groupsFound, int levelMoney, float& goldMoney) const;
    // The most a find may be worth.
    static constexpr float kMostPrice = 1000000.0f;
    // The script's "GetNextPrice" of the groups found, within 0 .. kMostPrice: a price of no
    // number or an absurd one (nan, 1e308, a negative one) from a level pack's script is reported
    // with the function's name and held at the range's nearest end (nan at 0).
    static float NextPrice(int groupsFound);
    // The third bonus of a finished level, with or without the clock.
    virtual ThirdBonus GetThirdBonus(bool relaxed) const = 0;

    // Too many misses in a row bring the penalty fish.
    virtual bool PenalisesMisses() const { return true; }
    // A found group joins the location's recent groups, which the next choice of targets avoids.
    virtual bool RemembersFoundGroups() const { return false; }
    // The first find ends the round of targets: the found items surface and new ones are chosen.
    virtual bool EndsRoundOnFind() const { return false; }
    // The finish time of a won level is kept for the statistics' time bonus.
    virtual bool KeepsFinishTime() const { return true; }
    // The mode's introduction and the flash of the hint item's target come before the other
    // lessons of the frame (the first mode a player meets); the other intros come after them.
    virtual bool TeachesFirst() const { return false; }
    // The lesson of the hidden hint items comes to the mode's idle players.
    virtual bool TeachesHintItems() const { return false; }
    // A time-out sweeps the gold shine over the targets left.
    virtual bool ShinesAtTimeOut() const { return false; }
    // A find may be an expensive piece, with its bonus text ("IsExpensive").
    virtual bool HasExpensiveFinds() const { return false; }
    // The effect at a found item.
    virtual const char* GetFindEffect() const { return "FindItem2"; }
    // The statistics' label of the mega bonus row.
    virtual const char* GetMegaBonusLabel() const { return "StatisticsGoldRushBonus"; }
};

#pragma once
#include "core/storage/LocalKey.h"

#include <string>

// The player's progress in one place: every value of the active player's store that more than
// one control reads or writes, with its type. The tank, the shop and the cups, the characters
// and the hidden-object rounds all meet here, so it sits in the lowest game layer that reads it.
//
// Saves depend on every name spelt in PlayerProgress.cpp: a stored name is how a saved value is
// found again, so a name keeps its spelling, typos included (" LastItemBougth"), or every
// player's saved value under it is lost. Scripts and screens name the same values in the data.
//
// A per-tank value is named by the tank's number before the name ("2 Cup"); the tank is the
// text the player's "Current Tank" holds.
class PlayerProgress {
public:
    // The most money, money spent and counts that grow by one may reach: a sum of two such
    // amounts (money and what a round earns, money spent and a price) stays within an int.
    static constexpr int kMaxAmount = 1000000000;

    // Registers the range of every number here that the game reads as a count, an index, a size
    // or an amount it sums (StoredNumberBounds): the store hands each out within it, whoever asks
    // (a control, a bound variable, a script). docs/progression.md lists them.
    static void RegisterBounds();

    // Money and what a round earns.
    static LocalKey<int> Money();
    static LocalKey<int> LevelMoney();
    static LocalKey<int> LevelMoneyTotal();
    static LocalKey<int> HintBonus();
    static LocalKey<int> ThirdBonus();
    static LocalKey<int> SpeedBonus();
    static LocalKey<int> OldLevelMoney();
    static LocalKey<int> AllMoneyFromStart();
    static LocalKey<int> IdealMoney();

    // The tanks: which one is shown, what was spent on each and how its indicators stand.
    static LocalKey<std::string> CurrentTank();
    static LocalKey<std::string> ScreensaverTank();
    static LocalKey<int> FishCost(const std::string& tank);
    static LocalKey<int> BeautyCost(const std::string& tank);
    static LocalKey<int> ComfortCost(const std::string& tank);
    static LocalKey<float> FishIndicator(const std::string& tank);
    static LocalKey<float> BeautyIndicator(const std::string& tank);
    static LocalKey<float> ComfortIndicator(const std::string& tank);
    // The indicators as the tips compare them, copied by the characters' script.
    static LocalKey<float> FishIndicatorValue(const std::string& tank);
    static LocalKey<float> BeautyIndicatorValue(const std::string& tank);
    static LocalKey<float> ComfortIndicatorValue(const std::string& tank);
    static LocalKey<std::string> LastItemBought(const std::string& tank);
    static LocalKey<int> SameItemsBoughtCounter(const std::string& tank);
    static LocalKey<bool> MoveMode();
    // Whether a fish may wish for an item of next to no use (the scripts set it; false when missing).
    static LocalKey<bool> FirstFishWish();

    // Cups: "None", "Bronze", "Silver" or "Gold" per tank, and what has been shown of them.
    static LocalKey<std::string> Cup(const std::string& tank);
    static LocalKey<std::string> CupLastShow(const std::string& tank);
    static LocalKey<std::string> CupShownEffect(const std::string& tank);
    static LocalKey<bool> TankUnlocked(const std::string& tank);
    static LocalKey<bool> MegaCupShowed();

    // The tutorial and the player's first visits.
    static LocalKey<bool> InTutorial();
    static LocalKey<int> CurrentTutorialMessage();
    static LocalKey<bool> InItemBuy();
    static LocalKey<bool> NewUser();
    static LocalKey<bool> FirstMainMenuEnter();
    static LocalKey<float> PlayerInGameTime();
    // The levels played and lost (counted by the game's script as a level is left), and the play
    // time of the tips' last look at the indicators.
    static LocalKey<int> LevelNumber();
    static LocalKey<int> LevelsLost();
    static LocalKey<int> SpamTime();

    // The hidden-object rounds: where the player stands, the hints, how the last round ended.
    static LocalKey<int> CurrentStage();
    static LocalKey<std::string> CurrentMode();
    static LocalKey<std::string> CurrentLocation();
    static LocalKey<int> CurrentN();
    static LocalKey<std::string> OldMode();
    static LocalKey<int> Hints();
    static LocalKey<int> PreHints();
    static LocalKey<int> HintsToFind();
    static LocalKey<bool> IsRelaxedMode();
    static LocalKey<std::string> ExitType();
    static LocalKey<int> StatisticsInnerPosX();
    static LocalKey<int> StatisticsInnerPosY();
};

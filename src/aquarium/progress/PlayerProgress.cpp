/*
 * Gives each shared progress value a typed key in the active player's store, found by its stored
 * name, and registers ranges for the numeric ones. Global values use a fixed name; per-tank ones
 * go through OfTank, which puts the tank's text before a suffix that starts with a space.
 * RegisterBounds hands StoredNumberBounds a StoredRange per key, naming per-tank keys only by that
 * suffix, so BoundPerTank and OfTank must agree on it. Each accessor builds a new LocalKey on
 * every call; nothing is cached here.
 */
#include "aquarium/progress/PlayerProgress.h"

#include "core/storage/GameplayConst.h"
#include "core/storage/PermanentVariableSet.h"
#include "core/storage/StoredNumberBounds.h"

#include <algorithm>

// Every stored name below is in players' saves and in the data's scripts and screens: it keeps
// its spelling, typos included, or the values saved under it are lost.

namespace {

template <class T>
LocalKey<T> OfTank(const std::string& tank, const char* name) {
    // Plain concatenation with no separator added: the suffix carries its own leading space, so
    // tank "2" and " Cup" give "2 Cup".
    return LocalKey<T>(tank + name);
}

}  // namespace

// A key built from a literal; Money, AllMoneyFromStart and IdealMoney get a range in
// RegisterBounds, while the round's "temp:" amounts below get none from it.
LocalKey<int> PlayerProgress::Money() { return LocalKey<int>("Money"); }
LocalKey<int> PlayerProgress::LevelMoney() { return LocalKey<int>("temp:Level money"); }
LocalKey<int> PlayerProgress::LevelMoneyTotal() { return LocalKey<int>("temp:Level money total"); }
LocalKey<int> PlayerProgress::HintBonus() { return LocalKey<int>("temp:Hint bonus"); }
LocalKey<int> PlayerProgress::ThirdBonus() { return LocalKey<int>("temp:3rd bonus"); }
LocalKey<int> PlayerProgress::SpeedBonus() { return LocalKey<int>("temp:Speed bonus"); }
LocalKey<int> PlayerProgress::OldLevelMoney() { return LocalKey<int>("oldLevelMoneyValue"); }
LocalKey<int> PlayerProgress::AllMoneyFromStart() { return LocalKey<int>("All money from start"); }
LocalKey<int> PlayerProgress::IdealMoney() { return LocalKey<int>("Ideal money"); }

LocalKey<std::string> PlayerProgress::CurrentTank() { return LocalKey<std::string>("Current Tank"); }
LocalKey<std::string> PlayerProgress::ScreensaverTank() { return LocalKey<std::string>("Screensaver Tank"); }
LocalKey<int> PlayerProgress::FishCost(const std::string& tank) { return OfTank<int>(tank, " FishCost"); }
LocalKey<int> PlayerProgress::BeautyCost(const std::string& tank) { return OfTank<int>(tank, " BeautyCost"); }
LocalKey<int> PlayerProgress::ComfortCost(const std::string& tank) { return OfTank<int>(tank, " ComfortCost"); }
LocalKey<float> PlayerProgress::FishIndicator(const std::string& tank) { return OfTank<float>(tank, " FishIndicator"); }
LocalKey<float> PlayerProgress::BeautyIndicator(const std::string& tank) {
    return OfTank<float>(tank, " BeautyIndicator");
}
LocalKey<float> PlayerProgress::ComfortIndicator(const std::string& tank) {
    return OfTank<float>(tank, " ComfortIndicator");
}
LocalKey<float> PlayerProgress::FishIndicatorValue(const std::string& tank) {
    return OfTank<float>(tank, " Fish indicator value");
}
LocalKey<float> PlayerProgress::BeautyIndicatorValue(const std::string& tank) {
    return OfTank<float>(tank, " Beauty indicator value");
}
LocalKey<float> PlayerProgress::ComfortIndicatorValue(const std::string& tank) {
    return OfTank<float>(tank, " Comfort indicator value");
}
LocalKey<std::string> PlayerProgress::LastItemBought(const std::string& tank) {
    return OfTank<std::string>(tank, " LastItemBougth");
}
LocalKey<int> PlayerProgress::SameItemsBoughtCounter(const std::string& tank) {
    return OfTank<int>(tank, " SameItemsBougthCounter");
}
LocalKey<bool> PlayerProgress::MoveMode() { return LocalKey<bool>("Move mode"); }
LocalKey<bool> PlayerProgress::FirstFishWish() { return LocalKey<bool>("FirstFishWish"); }

LocalKey<std::string> PlayerProgress::Cup(const std::string& tank) { return OfTank<std::string>(tank, " Cup"); }
LocalKey<std::string> PlayerProgress::CupLastShow(const std::string& tank) {
    return OfTank<std::string>(tank, " Cup Last Show");
}
LocalKey<std::string> PlayerProgress::CupShownEffect(const std::string& tank) {
    return OfTank<std::string>(tank, " cup showen effect");
}
LocalKey<bool> PlayerProgress::TankUnlocked(const std::string& tank) { return OfTank<bool>(tank, " tank unlocked"); }
LocalKey<bool> PlayerProgress::MegaCupShowed() { return LocalKey<bool>("mega cup showed"); }

LocalKey<bool> PlayerProgress::InTutorial() { return LocalKey<bool>("inTutorial"); }
LocalKey<int> PlayerProgress::CurrentTutorialMessage() { return LocalKey<int>("Current tutorial messages"); }
LocalKey<bool> PlayerProgress::InItemBuy() { return LocalKey<bool>("inItemBuy"); }
LocalKey<bool> PlayerProgress::NewUser() { return LocalKey<bool>("New User"); }
LocalKey<bool> PlayerProgress::FirstMainMenuEnter() { return LocalKey<bool>("first main menu enter"); }
LocalKey<float> PlayerProgress::PlayerInGameTime() { return LocalKey<float>("Player in game time"); }
LocalKey<int> PlayerProgress::LevelNumber() { return LocalKey<int>("LevelNumber"); }
LocalKey<int> PlayerProgress::LevelsLost() { return LocalKey<int>("Levels lost"); }
LocalKey<int> PlayerProgress::SpamTime() { return LocalKey<int>("Spam Time"); }

LocalKey<int> PlayerProgress::CurrentStage() { return LocalKey<int>("CurrentStage"); }
LocalKey<std::string> PlayerProgress::CurrentMode() { return LocalKey<std::string>("CurrentMode"); }
LocalKey<std::string> PlayerProgress::CurrentLocation() { return LocalKey<std::string>("CurrentLocation"); }
LocalKey<int> PlayerProgress::CurrentN() { return LocalKey<int>("CurrentN"); }
LocalKey<std::string> PlayerProgress::OldMode() { return LocalKey<std::string>("OldMode"); }
// Stored under "nHints", not its accessor's name; RegisterBounds reads the name back through
// Hints().Name(), so the two cannot drift apart.
LocalKey<int> PlayerProgress::Hints() { return LocalKey<int>("nHints"); }
LocalKey<int> PlayerProgress::PreHints() { return LocalKey<int>("temp:PreHints"); }
LocalKey<int> PlayerProgress::HintsToFind() { return LocalKey<int>("temp:hints to find"); }
LocalKey<bool> PlayerProgress::IsRelaxedMode() { return LocalKey<bool>("IsRelaxedMode"); }
LocalKey<std::string> PlayerProgress::ExitType() { return LocalKey<std::string>("temp:Exit type"); }
LocalKey<int> PlayerProgress::StatisticsInnerPosX() { return LocalKey<int>("temp:StatisticsInnerPosX"); }
LocalKey<int> PlayerProgress::StatisticsInnerPosY() { return LocalKey<int>("temp:StatisticsInnerPosY"); }

namespace {

// The most hints the vessel may hold whatever the constants say: a seahorse is made for each.
constexpr int kMostHints = 100;

// The hints a player may own: up to the constants' MaxHints.
StoredRange HintsRange() {
    // The constants' MaxHints counts only when it is stored as an int; when it is missing or of
    // another type, the cap kMostHints is used instead.
    const PermanentVariableSet& constants = GameplayConst::GetConstants();
    const int most =
        constants.GetTypeOf("MaxHints") == PermanentValue::INT_TYPE ? constants.GetInt("MaxHints") : kMostHints;
    // Clamped into [0, kMostHints] whatever the constants hold: MaxHints 250 gives an upper bound
    // of 100, and MaxHints -5 gives the range 0 to 0.
    return StoredRange{0.0, static_cast<double>(std::max(0, std::min(most, kMostHints))),
        "a seahorse is made for every hint, and a level hides MaxHints less that many hint items"};
}

}  // namespace

void PlayerProgress::RegisterBounds() {
    // kMaxAmount is 1e9, so two bounded amounts sum to at most 2,000,000,000, still under the int
    // maximum of 2,147,483,647; a larger cap could overflow that sum.
    const double amount = kMaxAmount;
    const StoredRange money{
        0.0, amount, "an amount of money: with what a round earns, or a price, it stays within an int"};
    const StoredRange count{0.0, amount, "a count that grows by one, which would overflow at the int's end"};
    // These three are bounded by their full names; the per-tank values below are bounded by their
    // suffix alone.
    for (const LocalKey<int>& key : {Money(), AllMoneyFromStart(), IdealMoney()})
        StoredNumberBounds::Bound(key.Name(), money);
    // The suffixes repeat the ones FishCost, BeautyCost and ComfortCost pass to OfTank, leading
    // space included; if one is respelt there and not here, that tank value loses its range.
    for (const char* spent : {" FishCost", " BeautyCost", " ComfortCost"})
        StoredNumberBounds::BoundPerTank(spent, money);
    for (const LocalKey<int>& key : {LevelNumber(), LevelsLost(), CurrentN()})
        StoredNumberBounds::Bound(key.Name(), count);
    // Spelt with the same typo as in SameItemsBoughtCounter; the correct spelling would bound a
    // name the counter never uses.
    StoredNumberBounds::BoundPerTank(" SameItemsBougthCounter", count);
    // The function itself is passed rather than its result, so when MaxHints is read is decided by
    // RangeOf, not here.
    StoredNumberBounds::Bound(Hints().Name(), StoredNumberBounds::RangeOf(&HintsRange));
    StoredNumberBounds::Bound(CurrentTutorialMessage().Name(),
        StoredRange{0.0, 1000.0, "the number of the tutorial's message, an index into its messages"});
    StoredNumberBounds::Bound(CurrentStage().Name(),
        StoredRange{0.0, 1000000.0, "the stage indexes the stages list, and grows by one a level"});
    // A float range: an indicator may hold fractions such as 1.5 anywhere from 0 to 2.
    const StoredRange indicator{
        0.0, 2.0, "an indicator ends at 2 (the Gold stage), and its bar is drawn that share long"};
    for (const char* name : {" FishIndicator", " BeautyIndicator", " ComfortIndicator"})
        StoredNumberBounds::BoundPerTank(name, indicator);
    // The play time is a float of seconds, capped at the same 1e9 as the amounts.
    StoredNumberBounds::Bound(PlayerInGameTime().Name(),
        StoredRange{0.0, amount, "seconds of play, which the play log writes as a whole number of seconds"});
}

#pragma once
#include "core/object/ObjectSmartPointer.h"
#include "core/storage/GlobalLocal.h"
#include "core/storage/PermanentVariableOrDef.h"

#include <string>

class ShopContent;

// The shop's two judgements of a tank's balance. After a purchase the advisor lets the
// characters comment on the player's buying habits (the same item again and again, too much of
// one category, too little of another) through the dialog panel "PersDialog", at most once
// every ten minutes of play; and it names the item a fish wishes for: an affordable one not
// owned yet that would help the weakest categories most. Both judge the indicators on the stage
// the tank works on, so a Silver tank is judged on its way to Gold.
class ShopAdvisor {
public:
    // Binds the current tank's variables ("Current Tank"), again whenever another tank becomes
    // current, and starts the cooldown at 0, so a new screen may comment at once.
    ShopAdvisor();

    // The cooldown runs down with the game's time.
    void Update(float dt);
    // After a purchase: at most one comment, when its habit has come up often enough.
    void GiveAdvice();
    // The item a fish wishes for: its category (ShopContent::FISH, BEAUTY or COMFORT) and icon;
    // false for no wish.
    bool ChooseWish(const ShopContent& content, int& category, std::string& iconTextureId);
    // The same as one text: "fish ", "beauty " or "comfort " and the icon, or "" for no wish.
    std::string ChooseWish(const ShopContent& content);

    // The indicator on the tank's current stage: 0 to 1 toward Silver, then toward Gold.
    float NormalisedIndicator(float value);

private:
    enum Case {
        SAMENESS_FISH,
        SAMENESS_BEAUTY,
        TOO_MANY_FISH,
        TOO_MANY_BEAUTY,
        TOO_MANY_COMFORT,
        TOO_SMALL_FISH,
        TOO_SMALL_BEAUTY,
        TOO_SMALL_COMFORT,
        CASE_COUNT
    };

    void FollowCurrentTank();
    void Fire(Case which);

    std::string _tank;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _fish;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _beauty;
    ObjectSmartPointer<PermanentVariableOrDef<Local, float>> _comfort;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _cup;
    ObjectSmartPointer<PermanentVariableOrDef<Local, std::string>> _lastItemBought;
    ObjectSmartPointer<PermanentVariableOrDef<Local, int>> _sameItemsBoughtCounter;
    int _countdowns[CASE_COUNT] = {0, 0, 5, 5, 5, 5, 5, 5};
    int _countdownReset = 3;
};

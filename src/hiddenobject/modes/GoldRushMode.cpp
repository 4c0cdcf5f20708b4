/*
 * Gold rush mode's answers: the gold level file, one fixed time and its own payment. Prices build
 * up as a float across finds instead of being truncated to whole numbers one by one.
 */
#include "hiddenobject/modes/GoldRushMode.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/math/Math.h"
#include "core/storage/GameplayConst.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/ResourceManager.h"
#include "hiddenobject/locations/Location.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include <algorithm>

ModeLook GoldRushMode::GetLook() const {
    return {"GoldRushTitle", "icon_gold", "icon_gold_small", "TimeIsOutGoldRush"};
}

void GoldRushMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeGoldRush(items); }

// The running sum in goldMoney is capped at PlayerProgress::kMaxAmount before rounding. The int
// levelMoney argument is not used, and price stays 0 with showsPrice false. Example: 10.4 plus a
// price of 0.3 keeps 10.7 and pays a level money of 11.
ModeRules::FindPayment GoldRushMode::PayFind(int groupsFound, int, float& goldMoney) const {
    goldMoney = std::min(goldMoney + NextPrice(groupsFound), static_cast<float>(PlayerProgress::kMaxAmount));
    FindPayment payment;
    payment.levelMoney = Math::round(goldMoney);
    return payment;
}

const std::string& GoldRushMode::GetLevelFile(const Location& location) const { return location.GetLevelGold(); }

std::string GoldRushMode::GetDescription(const std::string&) const { return resourceManager.GetString("GoldRushDesc"); }

float GoldRushMode::GetLevelTime(int) const { return GameplayConst::GetFloat("TimeToLevelGoldRush"); }

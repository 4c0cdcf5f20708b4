#include "hiddenobject/modes/GoldRushMode.h"

#include "core/math/Math.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/targets/ISpyTargets.h"

ModeLook GoldRushMode::GetLook() const {
    return {"GoldRushTitle", "icon_gold", "icon_gold_small", "TimeIsOutGoldRush"};
}

void GoldRushMode::ChooseTargets(ISpyTargets& targets, ISpyItems& items) const { targets.SetModeGoldRush(items); }

ModeRules::FindPayment GoldRushMode::PayFind(int groupsFound, int, float& goldMoney) const {
    goldMoney += CallLuaFunction<float>("GetNextPrice", groupsFound);
    FindPayment payment;
    payment.levelMoney = Math::round(goldMoney);
    return payment;
}

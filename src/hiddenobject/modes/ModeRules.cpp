#include "hiddenobject/modes/ModeRules.h"

#include "engine/lua/ScriptMap.h"
#include "hiddenobject/modes/CollectorMode.h"
#include "hiddenobject/modes/DiverMode.h"
#include "hiddenobject/modes/GoldRushMode.h"
#include "hiddenobject/modes/SubmersionMode.h"
#include "hiddenobject/targets/ISpyTargets.h"

const ModeRules& ModeRules::Of(LevelMode mode) {
    static const SubmersionMode submersion;
    static const DiverMode diver;
    static const CollectorMode collector;
    static const GoldRushMode goldRush;
    switch (mode) {
        case LevelMode::Diver:
            return diver;
        case LevelMode::Collector:
            return collector;
        case LevelMode::GoldRush:
            return goldRush;
        case LevelMode::Submersion:
            break;
    }
    return submersion;
}

const ModeRules* ModeRules::OfCurrentMode() {
    LevelMode mode = LevelMode::Submersion;
    return ReadCurrentMode(mode) ? &Of(mode) : nullptr;
}

const std::string& ModeRules::LevelFileOf(const Location& location, LevelMode mode) {
    return Of(mode).GetLevelFile(location);
}

void ModeRules::ShowTargets(ISpyTargets& targets) const { targets.ShowTargets(); }

ModeRules::FindPayment ModeRules::PayFind(int groupsFound, int levelMoney, float&) const {
    FindPayment payment;
    payment.price = CallLuaFunction<int>("GetNextPrice", groupsFound);
    payment.levelMoney = levelMoney + payment.price;
    payment.showsPrice = true;
    return payment;
}

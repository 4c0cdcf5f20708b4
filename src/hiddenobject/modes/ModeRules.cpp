/*
 * Hands out one shared instance per mode, built on first use, and holds the behaviour most modes
 * share: showing the whole target list and paying each find the script's whole-number price, shown
 * to the player. NextPrice is the single path from the script's "GetNextPrice" to the money, so
 * every mode's payment passes its range check.
 */
#include "hiddenobject/modes/ModeRules.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/report/ReportError.h"
#include "engine/lua/ScriptMap.h"
#include "hiddenobject/modes/CollectorMode.h"
#include "hiddenobject/modes/DiverMode.h"
#include "hiddenobject/modes/GoldRushMode.h"
#include "hiddenobject/modes/SubmersionMode.h"
#include "hiddenobject/targets/ISpyTargets.h"

#include <algorithm>
#include <cstdio>

// Function-local statics are built on the first call and live until program end; submersion is
// both its own case and the fallback for any other value.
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

float ModeRules::NextPrice(int groupsFound) {
    const float price = CallLuaFunction<float>("GetNextPrice", groupsFound);
    // Written as an in-range test, so nan fails both comparisons and falls through to the report.
    if (price >= 0.0f && price <= kMostPrice) return price;
    // Too large becomes kMostPrice, while anything else (negative or nan) becomes 0: 2e6 becomes
    // 1e6, and -5 becomes 0.
    const float sound = price > kMostPrice ? kMostPrice : 0.0f;
    char text[200];
    std::snprintf(text, sizeof(text),
        "The script function 'GetNextPrice' gave the price %g for a find, outside 0 .. %g; the find is worth %g",
        static_cast<double>(price), static_cast<double>(kMostPrice), static_cast<double>(sound));
    REPORT_ERROR(text);
    return sound;
}

ModeRules::FindPayment ModeRules::PayFind(int groupsFound, int levelMoney, float&) const {
    FindPayment payment;
    // The cast truncates toward zero: a price of 4.9 pays 4.
    payment.price = static_cast<int>(NextPrice(groupsFound));
    // Held within the money a round may bring (and the int's range).
    payment.levelMoney = static_cast<int>(
        std::min<long long>(static_cast<long long>(levelMoney) + payment.price, PlayerProgress::kMaxAmount));
    payment.showsPrice = true;
    return payment;
}

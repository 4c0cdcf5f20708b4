#pragma once
#include "hiddenobject/modes/ModeRules.h"

// Every gold piece against the clock, relaxed or not; no misses are punished.
class GoldRushMode : public ModeRules {
public:
    LevelMode GetMode() const override { return LevelMode::GoldRush; }
    ModeLook GetLook() const override;
    const char* GetStartSample() const override { return "level_start_z"; }
    const char* GetIntroMessage() const override { return "ispy_goldrush"; }
    const std::string& GetLevelFile(const Location& location) const override;
    std::string GetDescription(const std::string& location) const override;
    float GetLevelTime(int found) const override;
    void ChooseTargets(ISpyTargets& targets, ISpyItems& items) const override;
    // Pieces are worth fractions: their prices add up as floats and the level's money is the
    // rounded sum, with no text at the find.
    FindPayment PayFind(int groupsFound, int levelMoney, float& goldMoney) const override;
    ThirdBonus GetThirdBonus(bool) const override { return ThirdBonus::Mega; }
    bool PenalisesMisses() const override { return false; }
    bool ShinesAtTimeOut() const override { return true; }
    bool HasExpensiveFinds() const override { return true; }
    const char* GetFindEffect() const override { return "GoldFound"; }
};

#pragma once
#include "hiddenobject/modes/ModeRules.h"

// Rounds of three single items against a short clock; each find ends the round.
class DiverMode : public ModeRules {
public:
    LevelMode GetMode() const override { return LevelMode::Diver; }
    ModeLook GetLook() const override;
    const char* GetStartSample() const override { return "level_start_n"; }
    const char* GetIntroMessage() const override { return "ispy_diver_intro"; }
    const std::string& GetLevelFile(const Location& location) const override;
    std::string GetDescription(const std::string& location) const override;
    float GetLevelTime(int found) const override;
    void ChooseTargets(ISpyTargets& targets, ISpyItems& items) const override;
    void ShowTargets(ISpyTargets& targets) const override;
    ThirdBonus GetThirdBonus(bool relaxed) const override { return relaxed ? ThirdBonus::Speed : ThirdBonus::Mega; }
    bool RemembersFoundGroups() const override { return true; }
    bool EndsRoundOnFind() const override { return true; }
    // Each round has a clock of its own: no finish time stands for the level.
    bool KeepsFinishTime() const override { return false; }
    const char* GetMegaBonusLabel() const override { return "StatisticsDiverBonus"; }
};

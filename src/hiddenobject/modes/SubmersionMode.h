#pragma once
#include "hiddenobject/modes/ModeRules.h"

// Twelve groups chosen by their visibility, the first lessons of the game.
class SubmersionMode : public ModeRules {
public:
    LevelMode GetMode() const override { return LevelMode::Submersion; }
    ModeLook GetLook() const override;
    const char* GetStartSample() const override { return "level_start_p"; }
    const char* GetIntroMessage() const override { return "ispy_submersion"; }
    const std::string& GetLevelFile(const Location& location) const override;
    std::string GetDescription(const std::string& location) const override;
    float GetLevelTime(int found) const override;
    void ChooseTargets(ISpyTargets& targets, ISpyItems& items) const override;
    ThirdBonus GetThirdBonus(bool relaxed) const override { return relaxed ? ThirdBonus::Speed : ThirdBonus::Time; }
    bool RemembersFoundGroups() const override { return true; }
    bool TeachesFirst() const override { return true; }
    bool TeachesHintItems() const override { return true; }
};

/*
 * Declares the collector rules: the "level_start_k" sample, the "ispy_collector" intro, an
 * accuracy bonus in relaxed play and a time bonus otherwise, and the hint item lesson. Its other
 * defaulted hooks stay as ModeRules has them, so misses are penalised and finds pay the script's
 * price.
 */
#pragma once
#include "hiddenobject/modes/ModeRules.h"

// One group of ten items to collect.
class CollectorMode : public ModeRules {
public:
    LevelMode GetMode() const override { return LevelMode::Collector; }
    ModeLook GetLook() const override;
    const char* GetStartSample() const override { return "level_start_k"; }
    const char* GetIntroMessage() const override { return "ispy_collector"; }
    const std::string& GetLevelFile(const Location& location) const override;
    std::string GetDescription(const std::string& location) const override;
    float GetLevelTime(int found) const override;
    void ChooseTargets(ISpyTargets& targets, ISpyItems& items) const override;
    ThirdBonus GetThirdBonus(bool relaxed) const override { return relaxed ? ThirdBonus::Accuracy : ThirdBonus::Time; }
    bool TeachesHintItems() const override { return true; }
};

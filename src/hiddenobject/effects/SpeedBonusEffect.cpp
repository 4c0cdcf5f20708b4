/*
 * Builds the two text tracks of a speed bonus, the title and the amount, from the same placed
 * point; Draw and Update pass to both tracks.
 */
#include "hiddenobject/effects/SpeedBonusEffect.h"

#include "engine/resources/ResourceManager.h"

#include <string>
#include <vector>

namespace {

// The alpha keys of both tracks go from invisible to full and back to invisible.
const std::vector<float> kAlphaKeys = {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f};

BonusTextTrack::Look TitleLook(const FPoint& p) {
    return {resourceManager.GetString("EffectSpeedBonus"), "white18", p, p, {0.1f, 1.1f, 1.0f, 1.1f, 0.1f}, kAlphaKeys};
}

BonusTextTrack::Look AmountLook(const FPoint& p, int bonus) {
    // The amount stands 30 less in y than the title.
    const FPoint at = p + FPoint(0.0f, -30.0f);
    const std::string text = "+" + resourceManager.GetString("MoneyPrefix") + std::to_string(bonus) +
                             resourceManager.GetString("MoneySuffix");
    return {text, "loading", at, at, {0.1f, 1.0f, 1.0f, 1.0f, 0.1f}, kAlphaKeys};
}

}  // namespace

// The amount shows a quarter second after the title and for 0.2 s longer, so it ends at 2.2 s
// against the title's 1.75 s.
SpeedBonusEffect::SpeedBonusEffect(const FPoint& point, int bonus)
    : _title(0.25f, 1.5f, TitleLook(BonusEffectPoint(point, 200.0f))),
      _amount(0.5f, 1.7f, AmountLook(BonusEffectPoint(point, 200.0f), bonus)) {}

void SpeedBonusEffect::Draw() {
    _title.Draw();
    _amount.Draw();
}

void SpeedBonusEffect::Update(float dt) {
    _title.Update(dt);
    _amount.Update(dt);
}

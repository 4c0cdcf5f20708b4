/*
 * Builds the "wow!" track: placed by BonusEffectPoint with threshold 160, shown after 0.25 s for
 * 1.5 s, and rising 10 in y.
 */
#include "hiddenobject/effects/ExpensiveBonusEffect.h"

namespace {

BonusTextTrack::Look WowLook(const FPoint& point) {
    const FPoint p = BonusEffectPoint(point, 160.0f);
    return {"wow!", "panel_white_text", p, p + FPoint(0.0f, 10.0f), {0.1f, 1.0f, 1.0f, 1.0f, 0.1f},
        {0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f}};
}

}  // namespace

ExpensiveBonusEffect::ExpensiveBonusEffect(const FPoint& point) : _track(0.25f, 1.5f, WowLook(point)) {}

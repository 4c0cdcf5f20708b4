#pragma once
#include "core/math/FPoint.h"
#include "hiddenobject/effects/BonusTextTrack.h"
#include "hiddenobject/effects/ISpyProcess.h"

// A fast find's reward: the title "EffectSpeedBonus" and, a little later and 30 units lower, the
// amount ("+" and the money text of the bonus), each growing in and fading out.
class SpeedBonusEffect : public ISpyProcess {
public:
    SpeedBonusEffect(const FPoint& point, int bonus);

    bool IsFinished() override { return _title.IsFinished() && _amount.IsFinished(); }
    void Draw() override;
    void Update(float dt) override;

private:
    BonusTextTrack _title;
    BonusTextTrack _amount;
};

#pragma once
#include "core/math/FPoint.h"
#include "hiddenobject/effects/BonusTextTrack.h"
#include "hiddenobject/effects/ISpyProcess.h"

// The "wow!" of an expensive find in gold rush: after a quarter second it grows in, drifts up
// ten units and fades over a second and a half.
class ExpensiveBonusEffect : public ISpyProcess {
public:
    explicit ExpensiveBonusEffect(const FPoint& point);

    bool IsFinished() override { return _track.IsFinished(); }
    void Draw() override { _track.Draw(); }
    void Update(float dt) override { _track.Update(dt); }

private:
    BonusTextTrack _track;
};

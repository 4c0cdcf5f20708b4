#pragma once
#include "core/math/FPoint.h"
#include "core/math/SplinePath.h"
#include "hiddenobject/effects/Delay.h"

#include <string>
#include <vector>

// One text of a bonus effect: it waits for its delay, then shows for its time, moving along a
// straight path and following a scale and an alpha curve over the time shown.
class BonusTextTrack {
public:
    struct Look {
        std::string text;
        std::string font;
        FPoint from, to;
        std::vector<float> scaleKeys;
        std::vector<float> alphaKeys;
    };
    BonusTextTrack(float delay, float time, const Look& look);

    // The time counts down from the frame in which the delay fires, that frame included.
    void Update(float dt);
    // Centred both ways at the path's point; the alpha curve is kept within [0, 1], as a Hermite
    // curve through 1, 1 overshoots between its keys.
    void Draw();
    bool IsFinished() const { return _time.IsFired(); }

private:
    Delay _delay;
    Delay _time;
    std::string _text;
    std::string _font;
    SplinePath<FPoint> _path;
    SplinePath<float> _scale;
    SplinePath<float> _alpha;
};

// Where a bonus text stands for a find at (x, y): moved in from the side edges, and below a
// threshold height (a find near the bottom) lifted above it, else lowered a little under it.
FPoint BonusEffectPoint(const FPoint& point, float lowThreshold);

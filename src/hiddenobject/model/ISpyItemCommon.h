#pragma once
#include "core/math/FPoint.h"
#include "core/math/SplinePath.h"
#include "core/object/Interface.h"

class ElementReader;

// What every item of every level shares: how a found item pulses and how fast it flies off.
// Read from the settings file's "itemCommon" ("pulse": "time" and its "addKey" curve; "fly":
// "baseTime" and "speed", each a `value`).
class ISpyItemCommon : public Interface {
public:
    explicit ISpyItemCommon(const ElementReader& itemCommon);

    // The rise of a found item: slow at first (squares of 0.1 .. 0.7 of the way), then even
    // steps, ending 5 % beyond `to` so the item leaves the screen at full speed.
    static SplinePath<FPoint> MakeSurfacePath(const FPoint& from, const FPoint& to);

    float pulseTime = 0.0f;
    SplinePath<float> pulse;
    float flyBaseTime = 0.0f;
    float flySpeed = 0.0f;
};

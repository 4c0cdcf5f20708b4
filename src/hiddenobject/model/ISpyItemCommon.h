#pragma once
#include "core/math/SplinePath.h"
#include "core/object/Interface.h"

class ElementReader;

// What every item of every level shares: how a found item pulses and how fast it flies off.
// Read from the settings file's "itemCommon" ("pulse": "time" and its "addKey" curve; "fly":
// "baseTime" and "speed", each a `value`).
class ISpyItemCommon : public Interface {
public:
    explicit ISpyItemCommon(const ElementReader& itemCommon);

    float pulseTime = 0.0f;
    SplinePath<float> pulse;
    float flyBaseTime = 0.0f;
    float flySpeed = 0.0f;
};

/*
 * Reads a kind's fishInfo numbers into their ranges, reading minAction, race and curiosity only so
 * that their ranges are checked.
 */
#include "aquarium/fish/FishKindInfo.h"

#include "core/xml/ElementReader.h"

FishKindInfo FishKindInfo::Read(const ElementReader& info) {
    FishKindInfo kind;
    kind.acceleration = info.GetFloatInRange("acceleration", 0.0f, kMostSpeed);
    // The lower bound of 0.01 keeps a flare's life above zero, and 1 is used when accTime is
    // absent.
    kind.accTime = info.GetFloatInRangeOrDef("accTime", 0.01f, kLongestTime, 1.0f);
    kind.minPause = info.GetFloatInRange("minPause", 0.0f, kLongestTime);
    kind.maxPause = info.GetFloatInRange("maxPause", 0.0f, kLongestTime);
    (void)info.GetIntInRange("minAction", 0, 1000);
    kind.minSpeed = info.GetFloatInRange("minSpeed", 0.0f, kMostSpeed);
    kind.school = info.GetFloatInRange("school", 0.0f, 1.0f);
    (void)info.GetFloatInRange("race", 0.0f, 1.0f);
    (void)info.GetFloatInRange("curiosity", 0.0f, 1.0f);
    return kind;
}

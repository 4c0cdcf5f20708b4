/*
 * Turns a "FishBase" description element into a FishBaseData of plain values. Only the speed is
 * checked here; the animation names and rectangle values are stored as the reader returns them.
 */
#include "hiddenobject/fish/FishBaseData.h"

#include "core/xml/ElementReader.h"
#include "core/xml/ReadCoordinate.h"

#include <cmath>

FishBaseData FishBaseData::Read(const ElementReader& description) {
    FishBaseData data;
    const ElementReader animations = description.GetChild("animations");
    data.sideAnimation = animations.GetString("side");
    data.frontAnimation = animations.GetString("front");
    const ElementReader rect = description.GetChild("rect");
    data.swimRect =
        Rect(ReadCoordinate(rect, "x"), ReadCoordinate(rect, "y"), rect.GetSize("width"), rect.GetSize("height"));
    data.minDistX = rect.GetFloat("minDistX");
    data.maxAngleDegrees = rect.GetFloat("maxAngleDegrees");
    const ElementReader speed = description.GetChild("speed");
    const float value = speed.GetFloat("value");
    // A speed of 0, below 0, infinite or not a number fails this test. The default of 1 then
    // stays, and the fault is reported against the "value" attribute.
    if (value > 0.0f && std::isfinite(value)) {
        data.speed = value;
    } else if (speed) {
        speed.ReportFault("value", "speed > 0");
    }
    return data;
}

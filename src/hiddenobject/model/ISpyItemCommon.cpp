#include "hiddenobject/model/ISpyItemCommon.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

namespace {

// A found item's pulse and flight take seconds; a negative or endless time from a broken settings
// file would keep the item on the field, so one outside this is reported and taken as 0.
constexpr float kMaxItemSeconds = 10.0f;

float ReadItemSeconds(const ElementReader& element) {
    const float seconds = element.GetFloat("value");
    if (seconds >= 0.0f && seconds <= kMaxItemSeconds) return seconds;
    element.ReportFault("value", "0 <= value && value <= 10");
    return 0.0f;
}

// A pulse's scale, and the flight's speed in pixels a second.
constexpr float kMostPulseScale = 10.0f;
constexpr float kMostFlySpeed = 100000.0f;

}  // namespace

ISpyItemCommon::ISpyItemCommon(const ElementReader& itemCommon) {
    if (!CHECK_AS(static_cast<bool>(itemCommon), "xe!=NULL")) return;
    const ElementReader pulseXml = itemCommon.GetChild("pulse");
    pulseTime = ReadItemSeconds(pulseXml.GetChild("time"));
    for (const ElementReader& key : pulseXml.GetChildren("addKey"))
        pulse.addKey(key.GetFloatInRange("value", 0.0f, kMostPulseScale));
    pulse.CalculateGradient(false);
    const ElementReader fly = itemCommon.GetChild("fly");
    flyBaseTime = ReadItemSeconds(fly.GetChild("baseTime"));
    flySpeed = fly.GetChild("speed").GetFloatInRange("value", 1.0f, kMostFlySpeed);
}

SplinePath<FPoint> ISpyItemCommon::MakeSurfacePath(const FPoint& from, const FPoint& to) {
    SplinePath<FPoint> path;
    path.addKey(from);
    for (float f : {0.01f, 0.04f, 0.09f, 0.16f, 0.25f, 0.36f, 0.49f, 0.63f, 0.77f, 0.91f, 1.05f})
        path.addKey(from + (to - from) * f);
    path.CalculateGradient(false);
    return path;
}

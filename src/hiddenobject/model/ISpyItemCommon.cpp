#include "hiddenobject/model/ISpyItemCommon.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"

ISpyItemCommon::ISpyItemCommon(const ElementReader& itemCommon) {
    if (!CHECK_AS(static_cast<bool>(itemCommon), "xe!=NULL")) return;
    const ElementReader pulseXml = itemCommon.GetChild("pulse");
    pulseTime = pulseXml.GetChild("time").GetFloat("value");
    for (const ElementReader& key : pulseXml.GetChildren("addKey")) pulse.addKey(key.GetFloat("value"));
    pulse.CalculateGradient(false);
    const ElementReader fly = itemCommon.GetChild("fly");
    flyBaseTime = fly.GetChild("baseTime").GetFloat("value");
    flySpeed = fly.GetChild("speed").GetFloat("value");
}

SplinePath<FPoint> ISpyItemCommon::MakeSurfacePath(const FPoint& from, const FPoint& to) {
    SplinePath<FPoint> path;
    path.addKey(from);
    for (float f : {0.01f, 0.04f, 0.09f, 0.16f, 0.25f, 0.36f, 0.49f, 0.63f, 0.77f, 0.91f, 1.05f})
        path.addKey(from + (to - from) * f);
    path.CalculateGradient(false);
    return path;
}

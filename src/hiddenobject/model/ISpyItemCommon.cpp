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

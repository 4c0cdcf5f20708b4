#include "hiddenobject/levels/LevelItemNumbers.h"

#include "core/report/ReportCounter.h"
#include "core/xml/ElementReader.h"

bool LevelItemNumbers::Read(const ElementReader& item) {
    // Each number is read, so that every one out of its range is reported, not the first alone.
    ReportCounter reports;
    const float x = item.GetFloatInRange("x", 0.0f, kFieldWidth);
    const float y = item.GetFloatInRange("y", 0.0f, kFieldHeight);
    position = FPoint(x, y);
    angle = item.GetFloatInRange("angle", -kMaxAngle, kMaxAngle);
    xZoom = item.GetFloatInRange("xZoom", kMinZoom, kMaxZoom);
    yZoom = item.GetFloatInRange("yZoom", kMinZoom, kMaxZoom);
    alpha = item.GetIntInRange("alpha", 0, 255);
    return reports.GetCount() == 0;
}

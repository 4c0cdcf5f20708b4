#include "hiddenobject/statistics/StatisticsMarkers.h"

#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"

StatisticsInnerControl::StatisticsInnerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const Point position = GetScreenPos();
    PermanentStorage::SetLocalInt("temp:StatisticsInnerPosX", position.x);
    PermanentStorage::SetLocalInt("temp:StatisticsInnerPosY", position.y);
}

void StatisticsInnerControl::Draw() { SendMessage("StatisticsControl", "DrawInner"); }

void StatisticsOuterControl::Draw() { SendMessage("StatisticsControl", "DrawOuter"); }

#include "hiddenobject/statistics/StatisticsMarkers.h"

#include "aquarium/progress/PlayerProgress.h"
#include "core/messages/MessageServer.h"
#include "core/storage/PermanentStorage.h"

StatisticsInnerControl::StatisticsInnerControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    const Point position = GetScreenPos();
    PlayerProgress::StatisticsInnerPosX().Set(position.x);
    PlayerProgress::StatisticsInnerPosY().Set(position.y);
}

void StatisticsInnerControl::Draw() { SendMessage("StatisticsControl", "DrawInner"); }

void StatisticsOuterControl::Draw() { SendMessage("StatisticsControl", "DrawOuter"); }

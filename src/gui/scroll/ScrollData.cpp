#include "gui/scroll/ScrollData.h"

#include "core/report/ReportError.h"
#include "core/xml/CoordinateRange.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "gui/templates/TemplateLib.h"

#include <cstdlib>
#include <string>

namespace {

// The pairs of a speeds template after the entry 0 -> speed: each time and each speed above the
// one before. A pair out of order is reported and kept, as it stands in the data.
void ReadSpeeds(const std::string& templateName, int speed, std::map<float, int>& speeds) {
    speeds[0.0f] = speed;
    const ObjectWeakPointer<XmlElement> speedsXml = TemplateLib::GetTemplate(templateName);
    const ElementReader reader(speedsXml);
    const std::vector<ElementReader> pairs = reader.GetChildren();
    if (!CHECK_AS(!pairs.empty(), "pair != NULL")) return;
    float prevTime = 0.0f;
    int prevSpeed = speed;
    for (const ElementReader& pair : pairs) {
        if (!CHECK_AS(pair.GetName() == "pair", "pair->GetName() == \"pair\"")) continue;
        const float time = pair.GetFloat("time");
        const int pairSpeed = pair.GetInt("speed");
        if (!(time > prevTime)) pair.ReportFault("time", "time > prevTime");
        if (!(pairSpeed > prevSpeed)) pair.ReportFault("speed", "speed > prevSpeed");
        speeds[time] = pairSpeed;
        prevTime = time;
        prevSpeed = pairSpeed;
    }
    if (XmlElement* element = XmlRaw(speedsXml)) element->CheckAllVisited();
}

}  // namespace

ScrollPanelData ScrollPanelData::Read(const ElementReader& panel) {
    ScrollPanelData data;
    data.isButtonDispatcher = panel.GetBoolOrDef("isButtonDispatcher", false);
    data.speed = panel.GetInt("speed");
    // A speed of 0 would divide the carried time by 0; the panel goes at 1 unit a second instead.
    if (data.speed <= 0) {
        if (panel.Has("speed")) panel.ReportFault("speed", "_speed > 0");  // a missing one was just reported
        data.speed = 1;
    }
    if (panel.Has("speedsTemplate")) ReadSpeeds(panel.GetString("speedsTemplate"), data.speed, data.speeds);
    const EnumName<ScrollStorageMode> kModes[] = {
        {"object", ScrollStorageMode::Object}, {"local", ScrollStorageMode::Local}};
    data.storageMode = panel.GetEnum("storageMode", kModes);

    const ElementReader checkpoints = panel.GetChild("checkpoints");
    const int base = checkpoints.GetInt("base");
    const int difference = checkpoints.GetInt("difference");
    const int amount = checkpoints.GetInt("amount");
    if (checkpoints.Has("difference") && difference == 0) checkpoints.ReportFault("difference", "difference != 0");
    if (checkpoints.Has("amount") && amount <= 0) checkpoints.ReportFault("amount", "amount > 0");
    // Every checkpoint is kept, so an amount from a hostile file would take memory and time
    // without end; none lies beyond the positions a panel can take either, and the sums are made
    // wide so they cannot wrap before that is checked.
    int count = amount;
    if (count > ScrollPanelData::MAX_CHECKPOINTS) {
        checkpoints.ReportFault("amount", "amount <= 10000");
        count = ScrollPanelData::MAX_CHECKPOINTS;
    }
    // Kept sorted, so a negative difference puts the base at the top. Without a single one the
    // panel would read an empty set: it rests on its base instead.
    for (int k = 0; k < count; ++k) {
        const long long checkpoint = (long long)base + (long long)k * difference;
        if (checkpoint < -MAX_COORDINATE || checkpoint > MAX_COORDINATE) {
            checkpoints.ReportFault(k == 0 ? "base" : "difference", "checkpoint within the coordinate range");
            break;
        }
        data.checkpoints.insert(int(checkpoint));
    }
    if (data.checkpoints.empty()) data.checkpoints.insert(std::abs(base) <= MAX_COORDINATE ? base : 0);
    return data;
}

ScrollDispatcherData ScrollDispatcherData::Read(const ElementReader& dispatcher) {
    ScrollDispatcherData data;
    const ElementReader templates = dispatcher.GetChild("templates");
    data.normalTemplate = templates.GetString("normal");
    data.hiddenTemplate = templates.GetString("hidden");
    return data;
}

std::string CutReceiverSuffix(const std::string& receiverName, const std::string& suffix) {
    const std::string lengthCheck = "messageReceiverName.length() > " + std::to_string(suffix.size());
    if (!CHECK_AS(receiverName.size() > suffix.size(), lengthCheck.c_str())) return std::string();
    const size_t head = receiverName.size() - suffix.size();
    ASSERT(receiverName.compare(head, std::string::npos, suffix) == 0);
    return receiverName.substr(0, head);
}

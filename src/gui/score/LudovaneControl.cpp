/*
 * Stands in for a score service that is not linked: it reads its data and otherwise only reports
 * the absence. Update and AcceptMessage both go through ReportMissingService, each with its own
 * fixed number. The _reported flag lets the log line and the error appear only on the first call,
 * whichever caller comes first.
 */
#include "gui/score/LudovaneControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "engine/files/Log.h"

LudovaneControlData LudovaneControlData::Read(const ElementReader& reader) {
    LudovaneControlData data;
    const ElementReader progress = reader.GetChild("progress");
    data.period = progress.GetFloat("period");
    data.radius = progress.GetFloat("radius");
    data.effect = progress.GetString("effect");
    return data;
}

LudovaneControl::LudovaneControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe), _data(LudovaneControlData::Read(ElementReader(xe))) {}

void LudovaneControl::Update(float) { ReportMissingService(17); }

void LudovaneControl::AcceptMessage(std::string) { ReportMissingService(81); }

void LudovaneControl::ReportMissingService(int line) {
    if (_reported) return;
    // Set first: inside a catch scope the report below throws.
    _reported = true;
    Log::WriteError("Exucutable is not linked with lvhs.dll");
    ReportError("Assertion failed", "false", "Ludovane", line);
}

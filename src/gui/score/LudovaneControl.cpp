#include "gui/score/LudovaneControl.h"

#include "core/report/ReportError.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"
#include "engine/files/Log.h"

LudovaneControl::LudovaneControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe), MessageReceiver(xe) {
    XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;
    XmlElement* progress = element->GetFirstChildElement("progress").operator->();
    if (progress == nullptr) return;
    _period = progress->GetFloatAttribute("period");
    _radius = progress->GetFloatAttribute("radius");
    _effect = progress->GetStringAttribute("effect");
}

void LudovaneControl::Update(float) { ReportMissingService(17); }

void LudovaneControl::AcceptMessage(std::string) { ReportMissingService(81); }

void LudovaneControl::ReportMissingService(int line) {
    if (_reported) return;
    // Set first: inside a catch scope the report below throws.
    _reported = true;
    Log::WriteError("Exucutable is not linked with lvhs.dll");
    ReportError("Assertion failed", "false", "Ludovane", line);
}

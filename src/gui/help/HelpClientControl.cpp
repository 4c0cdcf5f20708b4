/*
 * Wraps one monitored control built from the element's "controlToMonitor". On each mouse move it
 * compares the event's handled and capture-confirmed flags before and after the child sees it.
 * Only the move in which the child first takes the hover, or first confirms a capture, reaches the
 * nearest ContextHelpServerControl, which is found by walking up the parents. Subclasses fill in
 * the template name and the times, and decide whether help is enabled.
 */
#include "gui/help/HelpClientControl.h"

#include "core/report/ReportError.h"
#include "core/xml/ElementReader.h"
#include "core/xml/model/XmlElement.h"
#include "gui/framework/input/MouseMoveEvent.h"
#include "gui/templates/TemplateLib.h"
#include "gui/help/ContextHelpServerControl.h"

HelpClientControl::HelpClientControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : SingleChildControl(parent, xe) {
    const ElementReader monitor = ElementReader(xe).GetChild("controlToMonitor");
    if (!monitor) return;  // reported where it was looked for
    const ObjectWeakPointer<XmlElement> monitored = monitor.GetElement()->GetFirstChildElement();
    // A "controlToMonitor" without a child element is reported and leaves the client with no
    // child.
    if (!CHECK_AS(monitored != NULL, "controlToMonitor->GetFirstChildElement() != NULL")) return;
    SetChild(monitored);
}

void HelpClientControl::ReadTimes(const ElementReader& client) {
    _helpTimes = ObjectSmartPointer<HelpTimes>(new HelpTimes(client.GetChild("times")));
}

void HelpClientControl::CheckHelpTemplate(const std::string& templateName) {
    TemplateLib::CheckFullyInstantiated(TemplateLib::GetTemplate(templateName));
}

ContextHelpServerControl* HelpClientControl::FindServer() {
    // The walk stops at the first ancestor that is a server; a dead or absent parent means there
    // is none.
    for (ObjectWeakPointer<Control> parent = GetParent();;) {
        Control* control = parent.GetIfAlive();
        if (control == nullptr) {
            // The flag limits the report to the first failed lookup; later calls return null
            // without reporting.
            if (!_isServerMissingReported) CHECK_AS(false, "parent != NULL");
            _isServerMissingReported = true;
            return nullptr;
        }
        if (auto* server = dynamic_cast<ContextHelpServerControl*>(control)) return server;
        parent = control->GetParent();
    }
}

void HelpClientControl::MouseMove(ObjectWeakPointer<MouseMoveEvent> event) {
    MouseMoveEvent* move = event.GetIfAlive();
    if (!CHECK(move != NULL)) return;
    // Both flags are read before the child handles the event, so the comparisons below single out
    // the move in which the child set them.
    const bool wasHandled = move->IsMouseHandled();
    const bool wasConfirmed = move->IsCaptureConfirmed();
    SingleChildControl::MouseMove(event);
    const bool isEnabled = IsHelpEnabled();
    // A help request needs no capture and the help to be enabled; any other case falls through to
    // the inactive check.
    if (!move->IsMouseCaptured() && isEnabled) {
        if (!wasHandled && move->IsMouseHandled()) {
            if (ContextHelpServerControl* server = FindServer())
                server->RequestHelp(_templateName, ObjectWeakPointer<Control>(this), _helpTimes);
        }
    } else if (move->IsMouseCaptured() || IsInactiveWhenDisabled()) {
        // Reported only in the move where the capture becomes confirmed, and only while captured
        // or, by default, while help is off.
        if (!wasConfirmed && move->IsCaptureConfirmed()) {
            if (ContextHelpServerControl* server = FindServer())
                server->SetInactiveParent(ObjectWeakPointer<Control>(this));
        }
    }
}

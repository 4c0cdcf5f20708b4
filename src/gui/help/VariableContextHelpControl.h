#pragma once
#include "core/messages/MessageReceiver.h"
#include "gui/help/HelpClientControl.h"

// A help client whose template is set at run time: every message it receives (child
// "messageReceiver") is the name of the template to show from then on, looked up at once, and
// "none", the name it starts with, switches the help off. "controlToMonitor" and "times" as for
// ContextHelpClientControl.
class VariableContextHelpControl : public HelpClientControl, public MessageReceiver {
public:
    VariableContextHelpControl(const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe);

    void AcceptMessage(std::string message) override;

protected:
    bool IsHelpEnabled() const override { return _templateName != "none" && !_templateName.empty(); }
    bool IsInactiveWhenDisabled() const override { return false; }
};

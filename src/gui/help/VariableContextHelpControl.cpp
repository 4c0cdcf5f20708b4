/*
 * Starts with the template "none" and replaces the name with each message, looking up at once
 * every name except "none".
 */
#include "gui/help/VariableContextHelpControl.h"

#include "core/xml/ElementReader.h"

VariableContextHelpControl::VariableContextHelpControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : HelpClientControl(parent, xe), MessageReceiver(xe) {
    _templateName = "none";
    ReadTimes(ElementReader(xe));
}

void VariableContextHelpControl::AcceptMessage(std::string message) {
    _templateName = message;
    if (_templateName != "none") CheckHelpTemplate(_templateName);
}

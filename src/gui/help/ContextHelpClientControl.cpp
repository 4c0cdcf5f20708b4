/*
 * Reads the template name under controlToShow, checks it only when it is not empty (empty means no
 * help), then reads the client's times.
 */
#include "gui/help/ContextHelpClientControl.h"

#include "core/xml/ElementReader.h"

ContextHelpClientControl::ContextHelpClientControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : HelpClientControl(parent, xe) {
    const ElementReader reader(xe);
    _templateName = reader.GetChild("controlToShow").GetString("templateName");
    if (!_templateName.empty()) CheckHelpTemplate(_templateName);
    ReadTimes(reader);
}

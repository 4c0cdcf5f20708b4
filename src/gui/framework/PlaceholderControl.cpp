#include "gui/framework/PlaceholderControl.h"

#include "core/xml/model/XmlElement.h"
#include "core/xml/model/XmlPointers.h"
#include "engine/files/Log.h"

#include <set>

namespace {

// One line per name for the whole run: a screen full of them, or one loaded again and again,
// must not fill the log.
void LogOnce(const ObjectWeakPointer<XmlElement>& xe, std::string (*line)(const std::string&)) {
    static std::set<std::string> logged;
    const XmlElement* element = XmlRaw(xe);
    if (element == nullptr) return;
    const std::string name = element->GetName();
    if (logged.insert(name).second) Log::Write(line(name));
}

}  // namespace

PlaceholderControl::PlaceholderControl(
    const ObjectWeakPointer<Control>& parent, const ObjectWeakPointer<XmlElement>& xe)
    : MouseTransparentControl(parent, xe) {
    LogOnce(xe, &PlaceholderControl::LogLine);
}

std::string PlaceholderControl::LogLine(const std::string& elementName) {
    return "Control " + elementName + " is not built yet: an empty control stands in its place";
}

PlaceholderDefinition::PlaceholderDefinition(const ObjectWeakPointer<XmlElement>& xe) : Definition(xe) {
    LogOnce(xe, &PlaceholderDefinition::LogLine);
}

std::string PlaceholderDefinition::LogLine(const std::string& elementName) {
    return "Definition " + elementName + " is not built yet: it does nothing on this screen";
}

#include "gui/ControlFactory.h"

#include "core/report/ReportError.h"
#include "core/time/TimePauser.h"
#include "core/xml/XmlElement.h"
#include "core/xml/XmlPointers.h"
#include "gui/Control.h"

#include <map>

namespace {

// Function-level statics: registrations may run from other files' static initialisers.
std::map<std::string, ControlFactory::Creator>& Creators() {
    static std::map<std::string, ControlFactory::Creator> creators;
    return creators;
}

ControlFactory::DefinitionWrapper definitionWrapper = nullptr;

}  // namespace

ObjectSmartPointer<Control> ControlFactory::CreateControl(const ObjectWeakPointer<XmlElement>& xe,
                                                          const ObjectWeakPointer<Control>& parent) {
    TimePauser pauser;
    if (!CHECK(xe != NULL)) return ObjectSmartPointer<Control>();
    XmlElement* element = XmlRaw(xe);
    auto i = Creators().find(element->GetName());
    if (i != Creators().end()) return i->second(parent, xe);
    if (definitionWrapper != nullptr) return definitionWrapper(parent, xe);
    REPORT_ERROR("Unknown control '" + element->GetName() + "'");
    return ObjectSmartPointer<Control>();
}

void ControlFactory::RegisterControl(const std::string& elementName, Creator creator) {
    ASSERT(creator != NULL);
    if (Creators().count(elementName) != 0) REPORT_ERROR("Control '" + elementName + "' already registered");
    Creators()[elementName] = creator;
}

void ControlFactory::UnregisterControl(const std::string& elementName) { Creators().erase(elementName); }

bool ControlFactory::IsRegistered(const std::string& elementName) { return Creators().count(elementName) != 0; }

void ControlFactory::SetDefinitionWrapper(DefinitionWrapper wrapper) { definitionWrapper = wrapper; }

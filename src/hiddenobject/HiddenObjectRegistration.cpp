#include "hiddenobject/HiddenObjectRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "hiddenobject/developer/NextLevelsControl.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/fish/SimpleFishControl.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

#include <algorithm>

namespace {

std::vector<std::string> registered;

void Note(const std::string& name) {
    if (std::find(registered.begin(), registered.end(), name) == registered.end()) registered.push_back(name);
}

void RegisterControl(const std::string& name, ControlFactory::Creator creator) {
    ControlFactory::RegisterControl(name, creator);
    Note(name);
}

void RegisterDefinition(const std::string& name, ControlFactory::DefinitionCreator creator) {
    ControlFactory::RegisterDefinition(name, creator);
    Note(name);
}

}  // namespace

void RegisterHiddenObjectControls() {
    RegisterControl("SimpleFishControl", ControlFactory::Create<SimpleFishControl>);
    RegisterControl("ISpyFieldControl", ControlFactory::Create<ISpyFieldControl>);
    RegisterControl("NextLevelsControl", ControlFactory::Create<NextLevelsControl>);
    RegisterDefinition("Locations", ControlFactory::CreateDefinitionOf<Locations>);
    RegisterDefinition("ObjectsVisibility", ControlFactory::CreateDefinitionOf<ObjectsVisibility>);
}

const std::vector<std::string>& HiddenObjectElementNames() { return registered; }

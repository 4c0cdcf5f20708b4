#include "hiddenobject/HiddenObjectRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "hiddenobject/developer/NextLevelsControl.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"

void RegisterHiddenObjectControls() {
    ControlFactory::RegisterDefinition("Locations", ControlFactory::CreateDefinitionOf<Locations>);
    ControlFactory::RegisterDefinition("ObjectsVisibility", ControlFactory::CreateDefinitionOf<ObjectsVisibility>);
    ControlFactory::RegisterControl("NextLevelsControl", ControlFactory::Create<NextLevelsControl>);
}

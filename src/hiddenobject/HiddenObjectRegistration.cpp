/*
 * Registers the hidden-object layer's controls and definitions under their element names through
 * one LayerNames object, which also keeps the list that HiddenObjectElementNames returns. Progress
 * bounds are registered first, and Locations is handed the mode rules' level-file lookup last,
 * after every name is in place.
 */
#include "hiddenobject/HiddenObjectRegistration.h"

#include "hiddenobject/progress/HiddenObjectProgress.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/factory/LayerNames.h"
#include "hiddenobject/clock/ISpyClockControl.h"
#include "hiddenobject/developer/NextLevelsControl.h"
#include "hiddenobject/field/ISpyFieldControl.h"
#include "hiddenobject/fish/SimpleFishControl.h"
#include "hiddenobject/hints/FishContainerControl.h"
#include "hiddenobject/hints/HintVesselCoverControl.h"
#include "hiddenobject/hints/HintsTitleControl.h"
#include "hiddenobject/loading/LevelLoadingControl.h"
#include "hiddenobject/locations/Locations.h"
#include "hiddenobject/modes/ModeRules.h"
#include "hiddenobject/statistics/StatisticsControl.h"
#include "hiddenobject/statistics/StatisticsMarkers.h"
#include "hiddenobject/targetpanel/ISpyTargetsControl.h"
#include "hiddenobject/visibility/ObjectsVisibility.h"
#include "hiddenobject/welcome/InfoPanelControl.h"

namespace {

// Lives for the whole program, so the reference HiddenObjectElementNames returns stays valid; it
// records the names in the order they are registered.
LayerNames names;

}  // namespace

void RegisterHiddenObjectControls() {
    HiddenObjectProgress::RegisterBounds();
    // Controls go through RegisterControl and the two definitions through RegisterDefinition; both
    // land in the one name list, in the order called here.
    names.RegisterControl("SimpleFishControl", ControlFactory::Create<SimpleFishControl>);
    names.RegisterControl("ISpyFieldControl", ControlFactory::Create<ISpyFieldControl>);
    names.RegisterControl("NextLevelsControl", ControlFactory::Create<NextLevelsControl>);
    names.RegisterControl("ISpyClockControl", ControlFactory::Create<ISpyClockControl>);
    names.RegisterControl("FishContainerControl", ControlFactory::Create<FishContainerControl>);
    names.RegisterControl("HintVesselCoverControl", ControlFactory::Create<HintVesselCoverControl>);
    names.RegisterControl("HintsTitleControl", ControlFactory::Create<HintsTitleControl>);
    names.RegisterControl("LevelLoadingControl", ControlFactory::Create<LevelLoadingControl>);
    names.RegisterControl("InfoPanelControl", ControlFactory::Create<InfoPanelControl>);
    names.RegisterControl("StatisticsControl", ControlFactory::Create<StatisticsControl>);
    names.RegisterControl("StatisticsInnerControl", ControlFactory::Create<StatisticsInnerControl>);
    names.RegisterControl("StatisticsOuterControl", ControlFactory::Create<StatisticsOuterControl>);
    names.RegisterControl("ISpyTargetsControl", ControlFactory::Create<ISpyTargetsControl>);
    names.RegisterDefinition("Locations", ControlFactory::CreateDefinitionOf<Locations>);
    names.RegisterDefinition("ObjectsVisibility", ControlFactory::CreateDefinitionOf<ObjectsVisibility>);
    // Locations gets ModeRules::LevelFileOf as a function pointer rather than calling it by name.
    Locations::SetLevelFileOfMode(&ModeRules::LevelFileOf);
}

const std::vector<std::string>& HiddenObjectElementNames() { return names.Names(); }

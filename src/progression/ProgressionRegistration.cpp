#include "progression/ProgressionRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "progression/startup/OptionsDispatcherControl.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"

void RegisterProgressionControls() {
    ControlFactory::RegisterControl("SplashesControl", ControlFactory::Create<SplashesControl>);
    ControlFactory::RegisterControl("StartupProgressControl", ControlFactory::Create<StartupProgressControl>);
    ControlFactory::RegisterControl("OptionsDispatcherControl", ControlFactory::Create<OptionsDispatcherControl>);
}

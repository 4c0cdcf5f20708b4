#include "progression/ProgressionRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "progression/credits/CreditsControl.h"
#include "progression/credits/ScreensaverClockControl.h"
#include "progression/head/HeadControl.h"
#include "progression/logo/GameLogoControl.h"
#include "progression/money/MoneyEffectControl.h"
#include "progression/players/PlayerTimeLogger.h"
#include "progression/players/PlayersDispatcherControl.h"
#include "progression/startup/OptionsDispatcherControl.h"
#include "progression/startup/SplashesControl.h"
#include "progression/startup/StartupProgressControl.h"

void RegisterProgressionControls() {
    ControlFactory::RegisterControl("SplashesControl", ControlFactory::Create<SplashesControl>);
    ControlFactory::RegisterControl("StartupProgressControl", ControlFactory::Create<StartupProgressControl>);
    ControlFactory::RegisterControl("OptionsDispatcherControl", ControlFactory::Create<OptionsDispatcherControl>);
    ControlFactory::RegisterControl("PlayersDispatcherControl", ControlFactory::Create<PlayersDispatcherControl>);
    ControlFactory::RegisterControl("CreditsControl", ControlFactory::Create<CreditsControl>);
    ControlFactory::RegisterControl("ScreensaverClockControl", ControlFactory::Create<ScreensaverClockControl>);
    ControlFactory::RegisterControl("GameLogoControl", ControlFactory::Create<GameLogoControl>);
    ControlFactory::RegisterControl("HeadControl", ControlFactory::Create<HeadControl>);
    ControlFactory::RegisterControl("MoneyEffectControl", ControlFactory::Create<MoneyEffectControl>);
    ControlFactory::RegisterDefinition("PlayerTimeLogger", ControlFactory::CreateDefinitionOf<PlayerTimeLogger>);
}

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

}  // namespace

void RegisterProgressionControls() {
    RegisterControl("SplashesControl", ControlFactory::Create<SplashesControl>);
    RegisterControl("StartupProgressControl", ControlFactory::Create<StartupProgressControl>);
    RegisterControl("OptionsDispatcherControl", ControlFactory::Create<OptionsDispatcherControl>);
    RegisterControl("PlayersDispatcherControl", ControlFactory::Create<PlayersDispatcherControl>);
    RegisterControl("CreditsControl", ControlFactory::Create<CreditsControl>);
    RegisterControl("ScreensaverClockControl", ControlFactory::Create<ScreensaverClockControl>);
    RegisterControl("GameLogoControl", ControlFactory::Create<GameLogoControl>);
    RegisterControl("HeadControl", ControlFactory::Create<HeadControl>);
    RegisterControl("MoneyEffectControl", ControlFactory::Create<MoneyEffectControl>);
    ControlFactory::RegisterDefinition("PlayerTimeLogger", ControlFactory::CreateDefinitionOf<PlayerTimeLogger>);
    Note("PlayerTimeLogger");
}

const std::vector<std::string>& ProgressionElementNames() { return registered; }

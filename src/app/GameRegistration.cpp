#include "app/GameRegistration.h"

#include "animation/CreateAnimation.h"
#include "core/PermanentStorage.h"
#include "engine/DeveloperMode.h"
#include "engine/Locale.h"
#include "engine/ResourceManager.h"
#include "engine/ScreenDriver.h"
#include "engine/TextureLookup.h"
#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "gui/ControlFactory.h"
#include "gui/GuiScreenDriver.h"
#include "gui/LudovaneControl.h"
#include "gui/ScriptScreens.h"
#include "gui/SimpleTimeCounter.h"
#include "gui/TemplateLib.h"
#include "gui/TimerControl.h"
#include "progression/OptionsDispatcherControl.h"
#include "progression/SplashesControl.h"
#include "progression/StartupProgressControl.h"

namespace {

GuiScreenDriver guiScreenDriver;

void RegisterControls() {
    ControlFactory::RegisterControl("SimpleTimeCounter", ControlFactory::Create<SimpleTimeCounter>);
    ControlFactory::RegisterControl("TimerControl", ControlFactory::Create<TimerControl>);
    ControlFactory::RegisterControl("LudovaneControl", ControlFactory::Create<LudovaneControl>);
    ControlFactory::RegisterControl("SplashesControl", ControlFactory::Create<SplashesControl>);
    ControlFactory::RegisterControl("StartupProgressControl", ControlFactory::Create<StartupProgressControl>);
    ControlFactory::RegisterControl("OptionsDispatcherControl", ControlFactory::Create<OptionsDispatcherControl>);
}

}  // namespace

void RegisterGameLayers() {
    RegisterControls();
    SetScreenDriver(&guiScreenDriver);
    SetControlTreeBuilder(&BuildRootControlContainer);
    Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
    SetCurrentLocaleProvider([] { return PermanentStorage::GetGlobalStringOrDef("temp:locale", "English"); });
    SetDeveloperModeProvider([] { return PermanentStorage::GetGlobalBoolOrDef("dev", false); });
    SetTextureLookup([](const std::string& id) { return resourceManager.GetTextureResource(id); });
    RegisterAnimationResources();
    // Templates live in the GUI layer, which the engine's script bindings cannot include.
    SetLuaTemplateLoader(&LoadTemplate);
}

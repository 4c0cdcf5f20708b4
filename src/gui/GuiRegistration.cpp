#include "gui/GuiRegistration.h"

#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/Locale.h"
#include "engine/window/ScreenDriver.h"
#include "gui/ControlFactory.h"
#include "gui/GuiScreenDriver.h"
#include "gui/ScriptScreens.h"
#include "gui/TemplateLib.h"
#include "gui/counters/SimpleTimeCounter.h"
#include "gui/counters/TimerControl.h"
#include "gui/score/LudovaneControl.h"

void RegisterGuiControls() {
    static GuiScreenDriver guiScreenDriver;
    ControlFactory::RegisterControl("SimpleTimeCounter", ControlFactory::Create<SimpleTimeCounter>);
    ControlFactory::RegisterControl("TimerControl", ControlFactory::Create<TimerControl>);
    ControlFactory::RegisterControl("LudovaneControl", ControlFactory::Create<LudovaneControl>);
    SetScreenDriver(&guiScreenDriver);
    SetControlTreeBuilder(&BuildRootControlContainer);
    Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
    SetLuaTemplateLoader(&LoadTemplate);
}

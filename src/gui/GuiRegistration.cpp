/*
 * Wires the GUI layer into the engine: the widget families' names go into the control factory,
 * then the screen driver, the screen and definitions builders, the text-tree parameter replacer
 * and the template loader are installed as engine hooks. Everything is registered before the hooks
 * are set, and a second call would register every name again, reporting each one that already has
 * a real creator.
 */
#include "gui/GuiRegistration.h"

#include "engine/lua/LuaApi.h"
#include "engine/lua/ScriptMap.h"
#include "engine/resources/Locale.h"
#include "engine/window/ScreenDriver.h"
#include "gui/framework/factory/ControlFactory.h"
#include "gui/framework/GuiScreenDriver.h"
#include "gui/framework/factory/ScriptDefinitions.h"
#include "gui/framework/factory/ScriptScreens.h"
#include "gui/templates/TemplateLib.h"
#include "gui/buttons/ButtonRegistration.h"
#include "gui/counters/SimpleTimeCounter.h"
#include "gui/counters/TimerControl.h"
#include "gui/help/HelpRegistration.h"
#include "gui/dialogs/DialogRegistration.h"
#include "gui/motion/MotionRegistration.h"
#include "gui/inputs/InputRegistration.h"
#include "gui/layout/LayoutRegistration.h"
#include "gui/lists/ListRegistration.h"
#include "gui/periphery/PeripheryRegistration.h"
#include "gui/panels/PanelRegistration.h"
#include "gui/pictures/PictureRegistration.h"
#include "gui/probe/InputEchoControl.h"
#include "gui/score/LudovaneControl.h"
#include "gui/scroll/ScrollRegistration.h"
#include "gui/switches/SwitchRegistration.h"
#include "gui/tabs/TabRegistration.h"
#include "gui/templates/TemplateRegistration.h"
#include "gui/text/TextRegistration.h"
#include "platform/system/TestSwitch.h"

void RegisterGuiControls() {
    // Function-level static, so the pointer later passed to SetScreenDriver refers to one driver
    // that lasts until the program ends.
    static GuiScreenDriver guiScreenDriver;
    // The framework's own containers and definitions are in the factory from the start; each
    // widget family registers its names here, through one function of its own.
    ControlFactory::RegisterControl("SimpleTimeCounter", ControlFactory::Create<SimpleTimeCounter>);
    ControlFactory::RegisterControl("TimerControl", ControlFactory::Create<TimerControl>);
    ControlFactory::RegisterControl("LudovaneControl", ControlFactory::Create<LudovaneControl>);
    // Each family function registers its own names; their order matters only when two families use
    // the same name, where the later one wins with a report.
    RegisterTemplateControls();
    RegisterSwitchControls();
    RegisterPictureControls();
    RegisterButtonControls();
    RegisterMotionControls();
    RegisterTextControls();
    RegisterInputControls();
    RegisterPeripheryControls();
    RegisterLayoutControls();
    RegisterHelpControls();
    RegisterPanelControls();
    RegisterDialogControls();
    RegisterScrollControls();
    RegisterListControls();
    RegisterTabControls();
    // Only the end-to-end run's screens use it.
    if (platform::IsTestRun() && !ControlFactory::IsRegistered("InputEchoControl"))
        ControlFactory::RegisterControl("InputEchoControl", ControlFactory::Create<InputEchoControl>);
    // The hooks come last, after every name is in the factory.
    SetScreenDriver(&guiScreenDriver);
    SetControlTreeBuilder(&BuildRootControlContainer);
    SetDefinitionsBuilder(&BuildScriptDefinitions);
    Locale::SetTreeParameterReplacer(&TemplateLib::ReplaceTextParameterIfAny);
    SetLuaTemplateLoader(&LoadTemplate);
}

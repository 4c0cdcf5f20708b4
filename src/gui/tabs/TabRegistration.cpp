/*
 * Registers both tab controls with the control factory under their class names, each built through
 * its generic Create.
 */
#include "gui/tabs/TabRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/tabs/OneTabControl.h"
#include "gui/tabs/TabSetControl.h"

void RegisterTabControls() {
    ControlFactory::RegisterControl("TabSetControl", ControlFactory::Create<TabSetControl>);
    ControlFactory::RegisterControl("OneTabControl", ControlFactory::Create<OneTabControl>);
}

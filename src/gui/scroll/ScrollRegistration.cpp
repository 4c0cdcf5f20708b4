/*
 * Registers the five scroll controls with the control factory, each under its own class name and
 * with the factory's generic creator for that class. The element name in the XML therefore selects
 * the class directly.
 */
#include "gui/scroll/ScrollRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/scroll/HScrollPanelControl.h"
#include "gui/scroll/MaxScrollButtonControl.h"
#include "gui/scroll/MinScrollButtonControl.h"
#include "gui/scroll/ScrollDispatcherControl.h"
#include "gui/scroll/VScrollPanelControl.h"

void RegisterScrollControls() {
    // In every call below, the registered element name is the same string as the class name.
    ControlFactory::RegisterControl("HScrollPanelControl", ControlFactory::Create<HScrollPanelControl>);
    ControlFactory::RegisterControl("VScrollPanelControl", ControlFactory::Create<VScrollPanelControl>);
    ControlFactory::RegisterControl("MinScrollButtonControl", ControlFactory::Create<MinScrollButtonControl>);
    ControlFactory::RegisterControl("MaxScrollButtonControl", ControlFactory::Create<MaxScrollButtonControl>);
    ControlFactory::RegisterControl("ScrollDispatcherControl", ControlFactory::Create<ScrollDispatcherControl>);
}

/*
 * Binds each button element name to the factory function for the class of the same name, so that
 * elements with these names are built as those controls.
 */
#include "gui/buttons/ButtonRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/buttons/ButtonControl.h"
#include "gui/buttons/ButtonDownControl.h"
#include "gui/buttons/ButtonWithEffectControl.h"
#include "gui/buttons/ControllableButtonControl.h"
#include "gui/buttons/MessageButtonControl.h"
#include "gui/buttons/MessageButtonDownControl.h"

// Each of the six names is mapped to ControlFactory::Create instantiated for its class.
void RegisterButtonControls() {
    ControlFactory::RegisterControl("ButtonControl", ControlFactory::Create<ButtonControl>);
    ControlFactory::RegisterControl("MessageButtonControl", ControlFactory::Create<MessageButtonControl>);
    ControlFactory::RegisterControl("ButtonDownControl", ControlFactory::Create<ButtonDownControl>);
    ControlFactory::RegisterControl("MessageButtonDownControl", ControlFactory::Create<MessageButtonDownControl>);
    ControlFactory::RegisterControl("ButtonWithEffectControl", ControlFactory::Create<ButtonWithEffectControl>);
    ControlFactory::RegisterControl("ControllableButtonControl", ControlFactory::Create<ControllableButtonControl>);
}

/*
 * Binds each text control's element name to the factory function that creates that control, so the
 * control factory can build these controls from their element names.
 */
#include "gui/text/TextRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/text/DynamicTextControl.h"
#include "gui/text/FlashingStringControl.h"
#include "gui/text/StaticTextControl.h"

void RegisterTextControls() {
    ControlFactory::RegisterControl("StaticTextControl", ControlFactory::Create<StaticTextControl>);
    ControlFactory::RegisterControl("DynamicTextControl", ControlFactory::Create<DynamicTextControl>);
    ControlFactory::RegisterControl("FlashingStringControl", ControlFactory::Create<FlashingStringControl>);
}

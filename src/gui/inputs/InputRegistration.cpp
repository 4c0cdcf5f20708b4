/*
 * Binds each input control's element name to the factory function that builds that control type,
 * so the control factory can create these controls by name.
 */
#include "gui/inputs/InputRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/inputs/CheckBoxControl.h"
#include "gui/inputs/EditControl.h"
#include "gui/inputs/FpsControl.h"
#include "gui/inputs/KeyListeningControl.h"
#include "gui/inputs/SliderControl.h"
#include "gui/inputs/TimeScaleControl.h"

// The strings are the names these controls are created under. A name registered here must match
// the element name exactly.
void RegisterInputControls() {
    ControlFactory::RegisterControl("CheckBoxControl", ControlFactory::Create<CheckBoxControl>);
    ControlFactory::RegisterControl("SliderControl", ControlFactory::Create<SliderControl>);
    ControlFactory::RegisterControl("EditControl", ControlFactory::Create<EditControl>);
    ControlFactory::RegisterControl("KeyListeningControl", ControlFactory::Create<KeyListeningControl>);
    ControlFactory::RegisterControl("FpsControl", ControlFactory::Create<FpsControl>);
    ControlFactory::RegisterControl("TimeScaleControl", ControlFactory::Create<TimeScaleControl>);
}

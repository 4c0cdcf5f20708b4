/*
 * Maps each screen-file element name to the factory function that builds its control, so that
 * screens can build these five layout controls from XML. Each name must match the element name
 * exactly, and registration has to happen before any screen using these names is built.
 */
#include "gui/layout/LayoutRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/layout/LongLifeParentControl.h"
#include "gui/layout/LongLifeStorageControl.h"
#include "gui/layout/SequentialChildControl.h"
#include "gui/layout/SequentialParentControl.h"
#include "gui/layout/TimedMessageControl.h"

void RegisterLayoutControls() {
    ControlFactory::RegisterControl("SequentialParentControl", ControlFactory::Create<SequentialParentControl>);
    ControlFactory::RegisterControl("SequentialChildControl", ControlFactory::Create<SequentialChildControl>);
    ControlFactory::RegisterControl("LongLifeStorageControl", ControlFactory::Create<LongLifeStorageControl>);
    ControlFactory::RegisterControl("LongLifeParentControl", ControlFactory::Create<LongLifeParentControl>);
    ControlFactory::RegisterControl("TimedMessageControl", ControlFactory::Create<TimedMessageControl>);
}

/*
 * Maps each periphery element name to the factory's creator for its class, so a screen that names
 * one of these elements gets that control.
 */
#include "gui/periphery/PeripheryRegistration.h"

#include "gui/framework/factory/ControlFactory.h"
#include "gui/periphery/ArrowControl.h"
#include "gui/periphery/LinkWatcherControl.h"
#include "gui/periphery/MousePosControl.h"
#include "gui/periphery/ReminderControl.h"
#include "gui/periphery/ScreenCopyControl.h"
#include "gui/periphery/VideoMemoryControl.h"

void RegisterPeripheryControls() {
    // Each name is registered once per call. For all six, the element name and the class name are
    // the same.
    ControlFactory::RegisterControl("ArrowControl", ControlFactory::Create<ArrowControl>);
    ControlFactory::RegisterControl("ScreenCopyControl", ControlFactory::Create<ScreenCopyControl>);
    ControlFactory::RegisterControl("ReminderControl", ControlFactory::Create<ReminderControl>);
    ControlFactory::RegisterControl("MousePosControl", ControlFactory::Create<MousePosControl>);
    ControlFactory::RegisterControl("VideoMemoryControl", ControlFactory::Create<VideoMemoryControl>);
    ControlFactory::RegisterControl("LinkWatcherControl", ControlFactory::Create<LinkWatcherControl>);
}

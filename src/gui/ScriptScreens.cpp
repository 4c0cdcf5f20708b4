#include "gui/ScriptScreens.h"

#include "gui/ControlContainer.h"

void BuildRootControlContainer(const ObjectWeakPointer<XmlElement>& root) {
    // The new screen is complete before the old one goes: its receivers take over the names
    // both screens use.
    ObjectSmartPointer<ControlContainer> screen(new ControlContainer(root));
    rootControlContainer = screen;
}

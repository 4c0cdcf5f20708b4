#include "gui/framework/factory/ScriptScreens.h"

#include "gui/framework/ControlContainer.h"
#include "gui/framework/DeferredRelease.h"

void BuildRootControlContainer(const ObjectWeakPointer<XmlElement>& root) {
    // The new screen is complete before the old one goes: its receivers take over the names
    // both screens use.
    ObjectSmartPointer<ControlContainer> screen(new ControlContainer(root));
    // Loaded from inside a dispatch (a script that a click called), the old screen's calls are
    // still running: it is freed when the dispatch ends, not here.
    ObjectSmartPointer<ControlContainer> previous = rootControlContainer;
    rootControlContainer = screen;
    DeferredRelease::Release(std::move(previous));
}

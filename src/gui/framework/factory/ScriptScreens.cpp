#include "gui/framework/factory/ScriptScreens.h"

#include "gui/framework/ControlContainer.h"
#include "gui/framework/DeferredRelease.h"

namespace {

bool screensHeld = false;
ObjectSmartPointer<ControlContainer> heldScreen;

// The new screen is complete before the old one goes: its receivers take over the names both
// screens use. Loaded from inside a dispatch (a script that a click called), the old screen's
// calls are still running: it is freed when the dispatch ends, not here.
void ReplaceScreen(ObjectSmartPointer<ControlContainer>& slot, ObjectSmartPointer<ControlContainer> screen) {
    ObjectSmartPointer<ControlContainer> previous = slot;
    slot = std::move(screen);
    DeferredRelease::Release(std::move(previous));
}

}  // namespace

void BuildRootControlContainer(const ObjectWeakPointer<XmlElement>& root) {
    ObjectSmartPointer<ControlContainer> screen(new ControlContainer(root));
    ReplaceScreen(screensHeld ? heldScreen : rootControlContainer, std::move(screen));
}

void HoldNewScreens() { screensHeld = true; }

void ShowHeldScreen() {
    screensHeld = false;
    if (heldScreen == NULL) return;
    ObjectSmartPointer<ControlContainer> screen = heldScreen;
    heldScreen = ObjectSmartPointer<ControlContainer>();
    ReplaceScreen(rootControlContainer, std::move(screen));
}

bool AreNewScreensHeld() { return screensHeld; }

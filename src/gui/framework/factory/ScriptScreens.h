#pragma once
#include "core/object/ObjectWeakPointer.h"

class ControlContainer;
class XmlElement;

// What the script function LoadControlTree does in this layer: builds a root container (and so
// the whole screen) from a screen file's root element and makes it the current screen, which
// frees the previous one. RegisterGuiControls installs it with SetControlTreeBuilder.
//
// While new screens are held (start-up loads the game behind its splash screen), a screen built
// is kept out of the frame instead: it replaces the one held before it, and the current screen
// stays until ShowHeldScreen makes the last one built current.
void BuildRootControlContainer(const ObjectWeakPointer<XmlElement>& root);

void HoldNewScreens();
// Ends the hold; the current screen stays when none was built during it.
void ShowHeldScreen();
bool AreNewScreensHeld();

#pragma once
#include "core/object/ObjectWeakPointer.h"

class XmlElement;

// What the script function LoadControlTree does in this layer: builds a root container (and so
// the whole screen) from a screen file's root element and makes it the current screen, which
// frees the previous one. RegisterGuiControls installs it with SetControlTreeBuilder.
void BuildRootControlContainer(const ObjectWeakPointer<XmlElement>& root);
